/*
 * Shows a buff as a picture, a short text and a tint, and animates its arrival. SetData stores the
 * buff and sets the picture, then leaves text and tint to UpdateData, which can be called again
 * whenever the buff changes. Show puts the visuals in place at once, while ShowEquipBuff starts
 * FlyIn to move them there from the world's origin. The cell keeps a plain pointer, so the buff
 * must outlive its use here or be replaced through SetData.
 */
#include "ui/battle/BuffCell.h"

#include "buffs/BuffBase.h"
#include "engine/animation/Tween.h"
#include "engine/tasks/Wait.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "shell/assets/SpriteManager.h"
#include "shell/config/ConfigRows.h"
#include "shell/config/WinName.h"
#include "shell/windows/UIManager.h"

#include <fmt/format.h>

namespace game {

namespace {

/// Puts a node at a local position; a laid-out node keeps it as its anchored position, so that
/// neither a later layout nor a tween starting from it undoes it.
void PlaceLocal(eng::Node& node, eng::Vec3 local) {
    if (eng::RectTransform* rect = eng::RectTransform::Of(node)) {
        // The anchored position is the local one less the anchor reference: with a reference of
        // (50, -20), local (0, 0) is stored as (-50, 20).
        const eng::Vec2 reference = rect->AnchorReference();
        rect->SetAnchoredPosition({local.x - reference.x, local.y - reference.y});
    } else {
        node.SetLocalPosition(local);
    }
}

}  // namespace

const eng::BindTable<BuffCell>& BuffCell::Bindings() {
    static const auto table = eng::BindTable<BuffCell>()
                                  .Field("imgIcon", &BuffCell::imgIcon)
                                  .Field("txValue", &BuffCell::txValue)
                                  .Field("objAnim", &BuffCell::objAnim)
                                  .Handler("OnBtnBuff_Clicked", &BuffCell::OnBtnBuff_Clicked);
    return table;
}

void BuffCell::SetData(BuffBase* buff) {
    // Null clears the pointer, so a tap opens nothing, but the picture, text and tint stay as they
    // were.
    Buff = buff;
    const BuffConfig* row = buff ? buff->RefConfig() : nullptr;
    if (imgIcon && row) SpriteManager::Instance().SetSprite(*imgIcon, IconAtlas, row->Icon);
    UpdateData(buff);
}

std::string BuffCell::ValueText(const BuffBase& buff) {
    const BuffConfig* row = buff.RefConfig();
    if (!row) return {};
    switch (row->BuffValueType()) {
        case EBuffValueType::Level: return std::to_string(buff.Level());
        // Counts 1 and 3 with a stack count of 5 give "1/5;3/5"; no counts give an empty text.
        case EBuffValueType::Collect: {
            std::string text;
            for (int count : buff.CollectCount()) {
                if (!text.empty()) text += ';';
                text += fmt::format("{}/{}", count, buff.StackCount());
            }
            return text;
        }
        case EBuffValueType::Stack: return std::to_string(buff.StackCount());
        case EBuffValueType::LevelValue: return std::to_string(buff.GetValue(0));
        case EBuffValueType::CD: return std::to_string(buff.CD());
        default: return {};
    }
}

void BuffCell::UpdateData(BuffBase* buff) {
    if (!buff) return;
    const BuffConfig* row = buff->RefConfig();
    // A switched-off buff is greyed only when its row's value type is Enable; that type has no
    // case in ValueText and so shows no number.
    const bool greyed = row && row->BuffValueType() == EBuffValueType::Enable && !buff->Enable();
    if (imgIcon) imgIcon->SetColor(greyed ? DisabledColor : eng::Color{1, 1, 1, 1});
    if (txValue) txValue->SetText(ValueText(*buff));
}

void BuffCell::Show() {
    GetNode().SetActive(true);
    if (!objAnim) return;
    // A flight still running would go on moving the node after it is placed, so it is ended first.
    eng::Tween::KillAll(*objAnim);
    PlaceLocal(*objAnim, {});
    objAnim->SetActive(true);
}

void BuffCell::ShowEquipBuff() {
    GetNode().SetActive(true);
    if (!objAnim) return;
    // Hidden until FlyIn has moved it to the start, or the icon would flash in its slot for a
    // frame.
    objAnim->SetActive(false);
    // The cell's own scope: hiding the cell ends a flight under way.
    GetNode().Tasks().Start(FlyIn(), "equipment icon fly-in");
}

eng::Task<> BuffCell::FlyIn() {
    // One frame for the row to place the cell, so that the flight ends where it stays.
    co_await eng::NextFrame();
    if (!objAnim) co_return;
    eng::Tween::KillAll(*objAnim);
    // The world origin is set first and then read back as a local position, which PlaceLocal
    // stores as the anchored one. For an unscaled, unrotated parent at (300, -200) the flight
    // starts at local (-300, 200) and ends at (0, 0).
    objAnim->SetPosition({});
    PlaceLocal(*objAnim, objAnim->LocalPosition());
    objAnim->SetActive(true);
    eng::Tween::MoveLocal(*objAnim, {}, FlySeconds);
}

void BuffCell::Hide() { GetNode().SetActive(false); }

void BuffCell::OnBtnBuff_Clicked() {
    if (Buff) UIManager::Instance().OpenPop(WinName::BuffDesc, {}, Buff);
}

}  // namespace game
