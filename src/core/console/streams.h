#pragma once

#include "core/text/text_stream.h"

// Text for the developer: it goes to the terminal, and to the console window while there is one.
class PConsoleStream final : public TextStream {
public:
    enum class Kind { kOutput, kError };

    constexpr explicit PConsoleStream(Kind kind) : kind_(kind) {}
    void Write(std::string_view text) override;

    // Sends the text to `target` in place of the terminal, or to the terminal again when it is null.
    void Redirect(TextStream* target) { redirection_ = target; }

private:
    Kind kind_;
    TextStream* redirection_ = nullptr;
};

inline constinit PConsoleStream ConsoleOut{PConsoleStream::Kind::kOutput};
inline constinit PConsoleStream ConsoleErr{PConsoleStream::Kind::kError};
