#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

// Somewhere that text can be written: the console, the screen, a string. Reals get six significant digits.
class TextStream {
public:
    virtual void Write(std::string_view text) = 0;

    TextStream& operator<<(std::string_view text);
    TextStream& operator<<(char character);
    TextStream& operator<<(double number);
    TextStream& operator<<(std::integral auto number) { return WriteInteger(static_cast<std::int64_t>(number)); }
    TextStream& operator<<(TextStream& (*manipulator)(TextStream&)) { return manipulator(*this); }

protected:
    ~TextStream() = default;

private:
    TextStream& WriteInteger(std::int64_t number);
};

// Collects what is written to it.
class StringStream final : public TextStream {
public:
    void Write(std::string_view text) override { text_ += text; }
    const std::string& Text() const { return text_; }
    void Clear() { text_.clear(); }

private:
    std::string text_;
};
