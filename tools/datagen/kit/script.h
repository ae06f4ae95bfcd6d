#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "datagen/kit/colour/rgba.h"

namespace datagen {

// One statement of a text in data/ (a land, an arena, a score), read word by word. Whatever is missing or malformed
// ends the generator with the file's name and the line's number.
class Statement {
public:
    Statement(std::string place, std::vector<std::string> words) : place_(std::move(place)), words_(std::move(words)) {}

    const std::string& Keyword() const { return words_.front(); }

    std::string Word();
    float Number();
    Rgba Colour();  // #rrggbb

    // Steps over the next word if it is this one.
    bool Accept(std::string_view word);

    bool AtEnd() const { return next_ == words_.size(); }
    bool AtNumber() const;
    void ExpectEnd() const;
    [[noreturn]] void Refuse(std::string_view reason) const;

private:
    std::string place_;
    std::vector<std::string> words_;
    std::size_t next_ = 1;
};

// A statement ends at a semicolon or the end of its line; "//" starts a comment.
std::vector<Statement> ReadStatements(std::string_view fileName, const std::string& text);

}  // namespace datagen
