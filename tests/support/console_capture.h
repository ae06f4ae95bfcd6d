#pragma once

#include <string>

#include "core/console/streams.h"

// Collects what is written on the two console streams while it lives.
class ConsoleCapture {
public:
    ConsoleCapture() {
        ConsoleOut.Redirect(&out_);
        ConsoleErr.Redirect(&err_);
    }
    ~ConsoleCapture() {
        ConsoleOut.Redirect(nullptr);
        ConsoleErr.Redirect(nullptr);
    }

    const std::string& Out() const { return out_.Text(); }
    const std::string& Err() const { return err_.Text(); }

    void Clear() {
        out_.Clear();
        err_.Clear();
    }

private:
    StringStream out_;
    StringStream err_;
};
