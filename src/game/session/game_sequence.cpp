#include "game/session/game_sequence.h"

#include "game/view/game_view.h"

SequenceScene::SequenceScene() {
    constexpr Vec3 kLightPosition{0, 10000, 5000};
    root_.LightGroup().Position() = kLightPosition;
    CurrentSceneRoot = &root_;
    MainView->SetWorld(&root_);
}

SequenceScene::~SequenceScene() { MainView->SetWorld(nullptr); }
