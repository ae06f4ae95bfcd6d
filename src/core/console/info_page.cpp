#include "core/console/info_page.h"

namespace {

PArray<const PInfoPage*>& Pages() {
    static PArray<const PInfoPage*> pages;
    return pages;
}

}  // namespace

PInfoPage::PInfoPage(const char* name, Printer printer) : name_(name), printer_(printer) { Pages().Add(this); }

const PArray<const PInfoPage*>& InfoPageList() { return Pages(); }
