#pragma once
// The one container of the eleven data models that hold the game's state between the managers and
// the windows. The models are made in one order and initialised in another, once the tables and the
// save record have loaded.
//
// Seven of the models belong to the rules of play, which stand above this layer: the rules install
// a maker for them (`RegisterRuleModels`) before the container is first used, and define the typed
// accessors of their models, which only code that sees those classes can call.

#include "shell/core/ModelBase.h"
#include "shell/core/Singleton.h"

#include <array>
#include <functional>
#include <memory>
#include <string_view>

namespace game {

class MessageBoxModel;
class GameModel;
class LanguageModel;
class AdsModel;
class EquipModel;
class BuffModel;
class MapModel;
class PlayerModel;
class EnemyModel;
class CardModel;
class MapActionModel;

class Model : public Singleton<Model> {
public:
    enum class Slot { MessageBox, Equip, Buff, Map, Game, Player, Language, Enemy, Card, MapAction, Ads, Count };
    static constexpr size_t SlotCount = size_t(Slot::Count);

    static constexpr std::array<Slot, SlotCount> ConstructionOrder = {
        Slot::MessageBox, Slot::Equip, Slot::Buff, Slot::Map, Slot::Game, Slot::Player,
        Slot::Language, Slot::Enemy, Slot::Card, Slot::MapAction, Slot::Ads,
    };
    /// The texts first: the others may read them. The models that read the save record and the
    /// tables come after the shell's own.
    static constexpr std::array<Slot, SlotCount> InitializeOrder = {
        Slot::Language, Slot::MessageBox, Slot::Game, Slot::Equip, Slot::Buff, Slot::Map,
        Slot::Player, Slot::Enemy, Slot::Card, Slot::MapAction, Slot::Ads,
    };
    static std::string_view SlotName(Slot slot);

    /// Makes the model of a slot, or none to leave the slot to the shell's own model.
    using Maker = std::function<std::unique_ptr<ModelBase>(Slot)>;
    /// Installed once per process by the rules (and by tests), before the container is made.
    static void SetMaker(Maker maker);

    MessageBoxModel& MessageBox() const;
    GameModel& Game() const;
    LanguageModel& Language() const;
    AdsModel& Ads() const;
    // Defined by the rules beside their models.
    EquipModel& Equip() const;
    BuffModel& Buff() const;
    MapModel& Map() const;
    PlayerModel& Player() const;
    EnemyModel& Enemy() const;
    CardModel& Card() const;
    MapActionModel& MapAction() const;

    ModelBase* Find(Slot slot) const { return mModels[size_t(slot)].get(); }

    /// Initialises every model once, in `InitializeOrder`.
    void Initialize();

private:
    friend class Singleton<Model>;
    Model();

    static inline Maker sMaker;
    std::array<std::unique_ptr<ModelBase>, SlotCount> mModels;
    bool mInitialized = false;
};

}  // namespace game
