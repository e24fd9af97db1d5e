#pragma once
// What the rules need of a combatant's visual entity: where it stands, which portrait it shows,
// whether its scene object still exists, and the animations asked of it. The battle binds it to
// the combatant's scene component (CharactorEntity), which then shows what it is asked; headless,
// or before the scene is made, it stands alone and only remembers.

#include "engine/scene/Math.h"
#include "shell/core/Enums.h"

#include <string>
#include <utility>
#include <vector>

namespace game {

/// The scene side of a combatant, as the state drives it.
class ICharactorView {
public:
    virtual ~ICharactorView() = default;
    virtual void ShowEntity(bool shown) = 0;
    virtual void ShowImage(const std::string& sprite) = 0;
    virtual void ShowAnimation(ECharactorAnimationType type) = 0;
};

class CharactorEntityState {
public:
    eng::Vec3 Position() const { return mPosition; }
    void SetPosition(eng::Vec3 value) { mPosition = value; }

    const std::string& Image() const { return mImage; }
    void SetImage(std::string sprite) {
        mImage = std::move(sprite);
        if (mView) mView->ShowImage(mImage);
    }

    /// The scene object exists; a resolution acts only on present combatants.
    bool Present() const { return mPresent; }
    void SetPresent(bool value) { mPresent = value; }

    bool Shown() const { return mShown; }
    void SetShown(bool value) {
        mShown = value;
        if (mView) mView->ShowEntity(value);
    }

    void PlayAnimation(ECharactorAnimationType type) {
        if (mView) mView->ShowAnimation(type);
        else mAnimations.push_back(type);
    }
    /// The animations asked for since the last call while no view was bound.
    std::vector<ECharactorAnimationType> TakeAnimations() { return std::exchange(mAnimations, {}); }

    /// Binds the scene side (none: unbinds). A bound view is brought up to the state at once:
    /// shown or hidden, with the current portrait.
    void Bind(ICharactorView* view) {
        mView = view;
        if (!mView) return;
        mView->ShowEntity(mShown);
        if (!mImage.empty()) mView->ShowImage(mImage);
    }
    ICharactorView* View() const { return mView; }

private:
    eng::Vec3 mPosition{};
    std::string mImage;
    bool mPresent = true;
    bool mShown = false;
    std::vector<ECharactorAnimationType> mAnimations;
    ICharactorView* mView = nullptr;
};

}  // namespace game
