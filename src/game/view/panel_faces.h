#pragma once

#include <memory>

#include "game/view/status_panel.h"

// The fonts must outlive the face.
std::unique_ptr<PanelFace> MakeGameFace(const GameFonts& fonts);
std::unique_ptr<PanelFace> MakeDemoFace(const GameFonts& fonts);
