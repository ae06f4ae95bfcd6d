#pragma once

#include <memory>
#include <string_view>

namespace host {

// Returns when the user has dismissed it. The text also goes to standard error.
void ShowErrorBox(std::string_view caption, std::string_view text);

// One line of text in a small framed box, in the middle of the screen and above all windows, for as long as the object
// lives. It needs no event loop and takes no input.
class WaitBox {
public:
    virtual ~WaitBox() = default;
};

// Null when the box cannot be shown.
std::unique_ptr<WaitBox> ShowWaitBox(std::string_view text);

}  // namespace host
