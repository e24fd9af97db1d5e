#pragma once
// What the rules need of a combatant's visual entity: where it stands, which portrait it shows,
// whether its scene object still exists, and the animations asked of it. The battle screen binds
// it to the combatant's scene component (CharactorEntity); headless it stands alone and remembers
// what it was asked.

#include "engine/scene/Math.h"
#include "shell/core/Enums.h"

#include <string>
#include <utility>
#include <vector>

namespace game {

class CharactorEntityState {
public:
    eng::Vec3 Position() const { return mPosition; }
    void SetPosition(eng::Vec3 value) { mPosition = value; }

    const std::string& Image() const { return mImage; }
    void SetImage(std::string sprite) { mImage = std::move(sprite); }

    /// The scene object exists; a resolution acts only on present combatants.
    bool Present() const { return mPresent; }
    void SetPresent(bool value) { mPresent = value; }

    bool Shown() const { return mShown; }
    void SetShown(bool value) { mShown = value; }

    void PlayAnimation(ECharactorAnimationType type) { mAnimations.push_back(type); }
    /// The animations asked for since the last call.
    std::vector<ECharactorAnimationType> TakeAnimations() { return std::exchange(mAnimations, {}); }

private:
    eng::Vec3 mPosition{};
    std::string mImage;
    bool mPresent = true;
    bool mShown = false;
    std::vector<ECharactorAnimationType> mAnimations;
};

}  // namespace game
