#pragma once

#include "core/containers/array.h"
#include "core/text/text_stream.h"

// A named page of diagnostic text. Declare one as a static object beside the state that it shows.
class PInfoPage {
public:
    using Printer = void (*)(TextStream& out);

    PInfoPage(const char* name, Printer printer);
    PInfoPage(const PInfoPage&) = delete;
    PInfoPage& operator=(const PInfoPage&) = delete;

    const char* Name() const { return name_; }
    void Print(TextStream& out) const { printer_(out); }

private:
    const char* name_;
    Printer printer_;
};

const PArray<const PInfoPage*>& InfoPageList();

// The colour escapes of on-screen text: `out << WriteTextAttr1 << "title"`.
inline TextStream& WriteTextAttr0(TextStream& out) { return out << "%0"; }
inline TextStream& WriteTextAttr1(TextStream& out) { return out << "%1"; }
inline TextStream& WriteTextAttr4(TextStream& out) { return out << "%4"; }
