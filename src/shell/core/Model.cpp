/*
 * Builds the model container and starts its models. The constructor fills each slot from the
 * installed maker, then from the shell's own models, and logs a slot that both leave empty.
 * Initialize later runs once over the filled slots in its own order.
 */
#include "shell/core/Model.h"

#include "engine/core/Log.h"
#include "shell/config/LanguageModel.h"
#include "shell/core/GameModel.h"
#include "shell/core/LogUtil.h"
#include "shell/core/MessageBoxModel.h"
#include "shell/services/AdsModel.h"

namespace game {

namespace {

// Returns null for the slots that belong to the rules, which is how the constructor learns that no
// maker supplied them.
std::unique_ptr<ModelBase> MakeShellModel(Model::Slot slot) {
    switch (slot) {
        case Model::Slot::MessageBox: return std::make_unique<MessageBoxModel>();
        case Model::Slot::Game: return std::make_unique<GameModel>();
        case Model::Slot::Language: return std::make_unique<LanguageModel>();
        case Model::Slot::Ads: return std::make_unique<AdsModel>();
        default: return nullptr;
    }
}

}  // namespace

std::string_view Model::SlotName(Slot slot) {
    // The names must follow the order of the Slot enumerators, because the slot's value is the
    // index: Buff is 2 and reads the third name.
    static constexpr std::array<std::string_view, SlotCount> names = {
        "MessageBox", "Equip", "Buff", "Map", "Game", "Player", "Language", "Enemy", "Card", "MapAction", "Ads",
    };
    return slot < Slot::Count ? names[size_t(slot)] : std::string_view("?");
}

// The constructor reads the maker, so installing one after the container exists changes no slot.
void Model::SetMaker(Maker maker) { sMaker = std::move(maker); }

Model::Model() {
    for (Slot slot : ConstructionOrder) {
        auto& model = mModels[size_t(slot)];
        if (sMaker) model = sMaker(slot);
        if (!model) model = MakeShellModel(slot);
        if (!model) eng::Log::Error("model {} has no maker: the rules were not registered", SlotName(slot));
    }
}

void Model::Initialize() {
    if (mInitialized) {
        eng::Log::Warning("the models are initialised once; a second call is ignored");
        return;
    }
    // Set before the loop, so a model that calls back into Initialize gets the warning instead of
    // starting a second pass.
    mInitialized = true;
    LogUtil::Log("models initialising");
    for (Slot slot : InitializeOrder)
        if (ModelBase* model = Find(slot)) model->Initialize();
}

// The cast is unchecked: a maker that fills a shell slot must return this class or one derived
// from it. If it returns none, MakeShellModel fills the slot.
MessageBoxModel& Model::MessageBox() const { return static_cast<MessageBoxModel&>(*Find(Slot::MessageBox)); }
GameModel& Model::Game() const { return static_cast<GameModel&>(*Find(Slot::Game)); }
LanguageModel& Model::Language() const { return static_cast<LanguageModel&>(*Find(Slot::Language)); }
AdsModel& Model::Ads() const { return static_cast<AdsModel&>(*Find(Slot::Ads)); }

}  // namespace game
