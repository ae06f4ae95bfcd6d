#include "datagen/kit/script.h"

#include <cctype>
#include <charconv>
#include <iterator>
#include <sstream>

#include "datagen/frame/recipe.h"

namespace datagen {

std::string Statement::Word() {
    if (AtEnd()) Refuse("'" + Keyword() + "' needs more");
    return words_[next_++];
}

float Statement::Number() {
    const std::string word = Word();
    const char* const end = word.data() + word.size();
    float number = 0;
    constexpr float kLargest = 1000;
    if (std::from_chars(word.data(), end, number).ptr != end || !(std::abs(number) <= kLargest)) {
        Refuse("'" + word + "' is not a usable number");
    }
    return number;
}

Rgba Statement::Colour() {
    const std::string word = Word();
    const char* const end = word.data() + word.size();
    std::uint32_t rgb = 0;
    if (word.size() != 7 || word[0] != '#' || std::from_chars(word.data() + 1, end, rgb, 16).ptr != end) {
        Refuse("'" + word + "' is not a colour");
    }
    return Hex(rgb);
}

bool Statement::Accept(std::string_view word) {
    if (AtEnd() || words_[next_] != word) return false;
    ++next_;
    return true;
}

bool Statement::AtNumber() const {
    return !AtEnd() && (words_[next_][0] == '-' || std::isdigit(static_cast<unsigned char>(words_[next_][0])));
}

void Statement::ExpectEnd() const {
    if (!AtEnd()) Refuse("'" + words_[next_] + "' is not expected here");
}

void Statement::Refuse(std::string_view reason) const { Abandon(place_ + ": " + std::string{reason}); }

std::vector<Statement> ReadStatements(std::string_view fileName, const std::string& text) {
    std::vector<Statement> statements;
    std::istringstream lines{text};
    int lineNumber = 0;
    for (std::string line; std::getline(lines, line);) {
        const std::string place = std::string{fileName} + ":" + std::to_string(++lineNumber);
        std::istringstream clauses{line.substr(0, line.find("//"))};
        for (std::string clause; std::getline(clauses, clause, ';');) {
            std::istringstream stream{clause};
            std::vector<std::string> words{std::istream_iterator<std::string>{stream}, {}};
            if (!words.empty()) statements.emplace_back(place, std::move(words));
        }
    }
    return statements;
}

}  // namespace datagen
