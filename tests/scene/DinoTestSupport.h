#pragma once

#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "../anim/FakeClockAnimation.h"
#include "scene/DinoNode.h"
#include "support/InDataDir.h"

// Two keyframes one second apart; the value at position i is base + i at
// the start and grows by 0.1 per millisecond, so every joint angle tells
// which animation, which position and which time it came from.
inline std::string rampText(double base, int values = DinoNode::POSE_VALUES)
{
    std::ostringstream out;
    for (int key = 0; key < 2; ++key) {
        out << key;
        for (int i = 0; i < values; ++i) {
            out << ' ' << base + i + 100.0 * key;
        }
        out << '\n';
    }
    return out.str();
}

// A dinosaur whose four animations run on clocks the test moves.
struct ClockedDino {
    explicit ClockedDino(DinoState* state, const std::string& forwardText = rampText(1000),
                         const std::string& backwardText = rampText(2000))
        : forward(new FakeClockAnimation(forwardText)),
          backward(new FakeClockAnimation(backwardText)),
          right(new FakeClockAnimation(rampText(3000))),
          left(new FakeClockAnimation(rampText(4000))),
          node("PLAYER_ROOT", state, forward, backward, right, left)
    {
    }
    void advanceMS(long ms)
    {
        for (FakeClockAnimation* a : {forward, backward, right, left}) {
            a->advanceMS(ms);
        }
    }
    FakeClockAnimation* forward;
    FakeClockAnimation* backward;
    FakeClockAnimation* right;
    FakeClockAnimation* left;
    DinoNode node;
};

inline SceneNode* findModelNode(const DinoNode& dino, const std::string& id)
{
    for (SceneNode* node : dino.getModelNodes()) {
        if (node->getID() == id) {
            return node;
        }
    }
    return nullptr;
}
