/*
 * Installs the maker that builds a rule model for a requested slot, and gives the container typed
 * accessors that cast the stored base object back. The two halves must agree: the class made for a
 * slot has to be the class its accessor casts to, because static_cast checks nothing at run time.
 */
#include "run/RuleModels.h"

#include "buffs/BuffModel.h"
#include "cards/CardModel.h"
#include "run/EnemyModel.h"
#include "run/EquipModel.h"
#include "run/PlayerModel.h"
#include "run/actions/MapActionModel.h"
#include "run/map/MapModel.h"
#include "shell/core/Model.h"

#include <memory>

namespace game {

void RegisterRuleModels() {
    Model::SetMaker([](Model::Slot slot) -> std::unique_ptr<ModelBase> {
        switch (slot) {
            case Model::Slot::Equip: return std::make_unique<EquipModel>();
            case Model::Slot::Buff: return std::make_unique<BuffModel>();
            case Model::Slot::Map: return std::make_unique<MapModel>();
            case Model::Slot::Player: return std::make_unique<PlayerModel>();
            case Model::Slot::Enemy: return std::make_unique<EnemyModel>();
            case Model::Slot::Card: return std::make_unique<CardModel>();
            case Model::Slot::MapAction: return std::make_unique<MapActionModel>();
            // A slot outside the seven above gets a null pointer instead of a model.
            default: return nullptr;
        }
    });
}

// The container's typed accessors of these models live here, where the classes are complete.
EquipModel& Model::Equip() const { return static_cast<EquipModel&>(*Find(Slot::Equip)); }
// The result of Find is dereferenced at once, so the slot must already have its model when an
// accessor is called.
BuffModel& Model::Buff() const { return static_cast<BuffModel&>(*Find(Slot::Buff)); }
MapModel& Model::Map() const { return static_cast<MapModel&>(*Find(Slot::Map)); }
PlayerModel& Model::Player() const { return static_cast<PlayerModel&>(*Find(Slot::Player)); }
EnemyModel& Model::Enemy() const { return static_cast<EnemyModel&>(*Find(Slot::Enemy)); }
CardModel& Model::Card() const { return static_cast<CardModel&>(*Find(Slot::Card)); }
MapActionModel& Model::MapAction() const { return static_cast<MapActionModel&>(*Find(Slot::MapAction)); }

}  // namespace game
