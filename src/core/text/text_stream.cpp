#include "core/text/text_stream.h"

#include "core/text/string.h"

TextStream& TextStream::operator<<(std::string_view text) {
    Write(text);
    return *this;
}

TextStream& TextStream::operator<<(char character) { return *this << std::string_view{&character, 1}; }

TextStream& TextStream::operator<<(double number) { return *this << Format("%g", number); }

TextStream& TextStream::WriteInteger(std::int64_t number) { return *this << std::to_string(number); }
