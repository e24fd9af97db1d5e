/*
 * Generates the run's stairs, answers lookups on them and moves the player from stair to stair.
 * Generation empties the stairs, sets the fixed ones, then deals the others upward from one shared
 * pile, since a stair's rooms depend on the stair below. The map and stair numbers reach the
 * record as they are set, while the rooms reach it only through SaveMap. SelectCell opens the next
 * stair and notes the choice before it hands the room's type to EnterRoom.
 */
#include "run/map/MapModel.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "shell/config/GameConst.h"
#include "shell/core/EventManager.h"
#include "shell/core/EventName.h"
#include "shell/core/Utility.h"
#include "shell/save/GameDataManager.h"

#include <algorithm>

namespace game {

namespace {

using Cell = EMapCellType;

constexpr int MapStairCount = GameConst::MaxStairIndex + 1;

/// Springs, shops and elites must not be entered from a room of their own type.
bool MustDifferFromBelow(Cell type) { return type == Cell::Spring || type == Cell::Shop || type == Cell::EliteEnemy; }

}  // namespace

// Every shuffle here draws on this one stream, so adding, dropping or reordering a shuffle changes
// what later draws on it return.
eng::Random& MapModel::RunRandom() { return eng::RandomStreams::Get(eng::RandomStream::Run); }

void MapModel::SetMapID(int value) {
    mapID = value;
    if (GameData* record = GameDataManager::Instance().Record("MapModel.SetMapID")) record->mapID = value;
    EventManager::Instance().Dispatch(EventName::OnMapChange);
}

// The field and the record are set before the event goes out, so a listener reads the new stair
// from either.
void MapModel::SetStairIndex(int value) {
    stairIndex = value;
    if (GameData* record = GameDataManager::Instance().Record("MapModel.SetStairIndex")) record->stairIndex = value;
    EventManager::Instance().Dispatch(EventName::OnStairChange);
}

// Both events are sent before the rooms are rebuilt; MapChange, set at the end of GenerateMap,
// marks the new stairs as ready.
void MapModel::ResetMap() {
    SetStairIndex(0);
    SetMapID(1);
    GenerateMap();
}

void MapModel::LoadMap() {
    const GameData* record = GameDataManager::Instance().Record("MapModel.LoadMap");
    if (!record || !record->hasGame) {
        ResetMap();
        return;
    }
    // The fields are set directly, not through the setters, so continuing a run sends no change
    // events and writes nothing back to the record being read.
    mapID = record->mapID;
    mMapData.clear();
    for (size_t k = 0; k < record->mapDataList.size(); ++k) mMapData[int(k)] = record->mapDataList[k];
    stairIndex = record->stairIndex;
    MapChange = true;
}

void MapModel::SaveMap() {
    GameData* record = GameDataManager::Instance().Record("MapModel.SaveMap");
    if (!record) return;
    // A stair's place in the list becomes its index on loading, so the list is emptied first (a
    // second save would otherwise append 14 more) and the stairs must be numbered from 0 without
    // gaps.
    record->mapDataList.clear();
    for (int k = 0; k < GetMapStairCount(); ++k) record->mapDataList.push_back(mMapData[k]);
}

void MapModel::PrepareStairs(int count) {
    std::erase_if(mMapData, [count](const auto& stair) { return stair.first >= count; });
    for (int k = 0; k < count; ++k) {
        auto [at, made] = mMapData.try_emplace(k);
        if (made) at->second.selectIndex = -1;
        at->second.cellTypeList.clear();
    }
}

// Appends to the rooms already there, so the stair must have been emptied by PrepareStairs;
// otherwise a second generation would give the top stair two bosses.
void MapModel::Fill(int nStairIndex, std::initializer_list<Cell> cells) {
    std::vector<Cell>& rooms = mMapData[nStairIndex].cellTypeList;
    rooms.insert(rooms.end(), cells.begin(), cells.end());
}

// The pile must not be empty: the callers either test it or have just filled it.
void MapModel::TakeTop(int nStairIndex) {
    mMapData[nStairIndex].cellTypeList.push_back(tempMapCellTypeList.front());
    tempMapCellTypeList.erase(tempMapCellTypeList.begin());
}

void MapModel::AddMapCellType(Cell type) {
    int& count = cacheCellTypeCountList[size_t(type)];
    tempMapCellTypeList.insert(tempMapCellTypeList.end(), size_t(std::max(count, 0)), type);
    // Zeroing the count makes a second call for the same type add nothing until GenerateMap
    // restores the counts.
    count = 0;
}

void MapModel::GenerateMap() {
    // The counts add up to 35, exactly the rooms dealt from the pile: 3+4+3+4+3+4 on stairs 1 to 6
    // and 4+3+4+3 on stairs 8 to 11. Changing a count or a stair's size breaks this balance.
    std::copy(CellTypeCounts.begin(), CellTypeCounts.end(), cacheCellTypeCountList.begin());
    mFallbackCount = 0;
    PrepareStairs(MapStairCount);
    Fill(GameConst::MaxStairIndex, {Cell::BossEnemy});
    Fill(0, {Cell::NormalEnemy, Cell::NormalEnemy});
    Fill(RestStair, {Cell::Spring, Cell::Spring});

    // The pile grows as the tower rises: fights and events from the start, springs and shops from
    // stair 2, elites from stair 4.
    tempMapCellTypeList.clear();
    AddMapCellType(Cell::Event);
    AddMapCellType(Cell::NormalEnemy);
    Utility::Shuffle(tempMapCellTypeList, RunRandom());
    // Stair 1 skips SetStairCellType, which would read four rooms below it where stair 0 has two.
    // No check is needed, as the pile holds only events and normal fights so far.
    for (int i = 0; i < GetStairCellCount(1); ++i) TakeTop(1);

    AddMapCellType(Cell::Spring);
    AddMapCellType(Cell::Shop);
    Utility::Shuffle(tempMapCellTypeList, RunRandom());
    for (int stair : {2, 3}) SetStairCellType(stair);

    AddMapCellType(Cell::EliteEnemy);
    Utility::Shuffle(tempMapCellTypeList, RunRandom());
    for (int stair : {4, 5, 6}) SetStairCellType(stair);

    // The boxes must be in place before stair 8 reads the stair below it. They match no restricted
    // type, so stair 8 takes its rooms straight from the top.
    Fill(TreasureStair, {Cell::Box, Cell::Box, Cell::Box});
    for (int stair : {8, 9, 10}) SetStairCellType(stair);

    // Each room of the last drawn stair differs from both rooms below it, whatever their type.
    const std::vector<Cell>& below = mMapData[LastStair - 1].cellTypeList;
    // Stair 11 has three rooms over four, so room m looks at rooms m and m + 1: pairs 0-1, 1-2 and
    // 2-3.
    for (int m = 0; m < GetStairCellCount(LastStair); ++m)
        mMapData[LastStair].cellTypeList.push_back(ChooseNotMatch({below[size_t(m)], below[size_t(m) + 1]}));

    MapChange = true;
}

void MapModel::GenerateFinalMap() {
    // Unlike GenerateMap, this drops all earlier choices. The map and stair numbers are left for
    // the caller to set.
    mMapData.clear();
    for (size_t k = 0; k < FinalMapCells.size(); ++k) {
        StairData& stair = mMapData[int(k)];
        stair.selectIndex = -1;
        stair.cellTypeList = {FinalMapCells[k]};
    }
    MapChange = true;
}

int MapModel::GetStairCellCount(int nStairIndex) {
    // The special stairs come before the parity rule, which would give stair 13 three rooms and
    // stairs 0 and 12 four.
    if (nStairIndex == GameConst::MaxStairIndex) return 1;
    if (nStairIndex == 0 || nStairIndex == RestStair) return 2;
    return nStairIndex % 2 == 1 ? 3 : 4;
}

void MapModel::SetStairCellType(int nStairIndex) {
    // The stair below must already be full. The reference stays valid while rooms are added to
    // this stair, because a std::map does not move its elements.
    const std::vector<Cell>& below = mMapData[nStairIndex - 1].cellTypeList;
    const int count = GetStairCellCount(nStairIndex);
    const int last = count - 1;
    for (int i = 0; i < count; ++i) {
        // The pile holds a room for every drawn room; an empty one would only come from a pile set
        // up by hand.
        if (tempMapCellTypeList.empty()) {
            mMapData[nStairIndex].cellTypeList.push_back(ChooseNotMatch({}));
            continue;
        }
        const Cell drawn = tempMapCellTypeList.front();
        if (!MustDifferFromBelow(drawn)) {
            TakeTop(nStairIndex);
            continue;
        }
        // The rooms below from which the map window lets the player walk into room i: a
        // three-room stair stands over four rooms, a four-room stair over three.
        Cell left, right;
        if (count == 3) {
            left = below[size_t(i)];
            right = below[size_t(i) + 1];
        } else {
            // Over three rooms, room 0 looks at 0 twice, room 1 at 0 and 1, room 2 at 1 and 2, and
            // room 3 at 2 twice; the clamps keep both edges in range.
            left = below[size_t(std::max(i - 1, 0))];
            right = below[size_t(std::min(i, last - 1))];
        }
        // A refused top entry stays on the pile and is tried again for the next room, while this
        // room takes the first entry that fits.
        if (drawn != left && drawn != right) TakeTop(nStairIndex);
        else mMapData[nStairIndex].cellTypeList.push_back(ChooseNotMatch({left, right}));
    }
}

Cell MapModel::ChooseNotMatch(std::initializer_list<Cell> avoid) {
    auto avoided = [&](Cell type) { return std::find(avoid.begin(), avoid.end(), type) != avoid.end(); };
    auto found = std::find_if(tempMapCellTypeList.begin(), tempMapCellTypeList.end(), [&](Cell type) { return !avoided(type); });
    if (found != tempMapCellTypeList.end()) {
        const Cell type = *found;
        tempMapCellTypeList.erase(found);
        return type;
    }
    // The invented room takes nothing from the pile, so an entry that did not fit is still there
    // for later rooms.
    ++mFallbackCount;
    std::vector<Cell> others;
    for (Cell type : {Cell::Spring, Cell::Event, Cell::Shop, Cell::NormalEnemy, Cell::EliteEnemy})
        if (!avoided(type)) others.push_back(type);
    // Reached only when all five types are avoided; the calls in generation name two at most.
    if (others.empty()) return Cell::NormalEnemy;
    Utility::Shuffle(others, RunRandom());
    return others.front();
}

// Looks up with find, since operator[] would add an empty stair and raise the stair count. The
// pointer lasts until the stair is dropped by a load or a generation.
const StairData* MapModel::GetMapStairData(int nStairIndex) const {
    auto found = mMapData.find(nStairIndex);
    return found == mMapData.end() ? nullptr : &found->second;
}

EMapCellType MapModel::GetMapCellType(int nStairIndex, int nCellIndex) const {
    const StairData* stair = GetMapStairData(nStairIndex);
    // An index of -1, meaning no room chosen yet, also ends here and reads as a normal fight.
    if (!stair || nCellIndex < 0 || nCellIndex >= int(stair->cellTypeList.size())) return Cell::NormalEnemy;
    return stair->cellTypeList[size_t(nCellIndex)];
}

int MapModel::GetSelectCellIndex(int nStairIndex) const {
    const StairData* stair = GetMapStairData(nStairIndex);
    return stair ? stair->selectIndex : -1;
}

EMapCellType MapModel::GetCurMapCellType() const {
    return GetMapCellType(StairIndex(), GetSelectCellIndex(StairIndex()));
}

void MapModel::SelectCell(int nStairIndex, int nCellIndex) {
    auto stair = mMapData.find(nStairIndex);
    if (stair == mMapData.end() || nCellIndex < 0 || nCellIndex >= int(stair->second.cellTypeList.size())) {
        eng::Log::Error("the map has no room {} on stair {}", nCellIndex, nStairIndex);
        return;
    }
    // Entering the boss room on stair 13 sets this to 14, a stair that does not exist; the lookups
    // above answer that with their defaults.
    SetStairIndex(nStairIndex + 1);
    const Cell type = stair->second.cellTypeList[size_t(nCellIndex)];
    stair->second.selectIndex = nCellIndex;
    // The room's state saves the record before the map does, so the choice goes there too.
    if (GameData* record = GameDataManager::Instance().Record("MapModel.SelectCell"))
        if (nStairIndex < int(record->mapDataList.size())) record->mapDataList[size_t(nStairIndex)].selectIndex = nCellIndex;
    // This comes last, so the room starts with the new stair and the choice already stored.
    if (EnterRoom) EnterRoom(type);
}

}  // namespace game
