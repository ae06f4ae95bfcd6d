#pragma once

#include "scene/scene_root.h"

// What the game is doing: showing the front end, or playing a session. There is one at a time.
class GameSequence {
public:
    GameSequence() = default;
    GameSequence(const GameSequence&) = delete;
    GameSequence& operator=(const GameSequence&) = delete;
    virtual ~GameSequence() = default;

    virtual void Tick() = 0;
};

// The lit scene that a sequence fills. While it exists it is the current scene root and the one the game view draws.
class SequenceScene {
public:
    SequenceScene();
    ~SequenceScene();

    PSceneRoot& Root() { return root_; }

private:
    PSceneRoot root_;
};
