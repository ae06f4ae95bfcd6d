#include "match/hud.h"

#include "core/text/text_table.h"

void ShowMessage(std::string_view key, int slot, std::string_view firstName, std::string_view secondName) {
    if (PTextTable* texts = CurrentTextTable()) {
        texts->SetParameter(0, firstName);
        texts->SetParameter(1, secondName);
    }
    HudMessages->Show(LanguageText(key), slot);
}
