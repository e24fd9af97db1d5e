/*
 * Shows one speech bubble, the enemy's or the player's, and closes the window on a timer. OnShow
 * picks the side from its first argument, plays the talk clip and starts the countdown, which
 * later plays the hide clip and closes the window. A new show replaces the countdown of the one
 * before.
 */
#include "ui/battle/UITalk.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tasks/Wait.h"
#include "engine/widgets/Text.h"
#include "shell/config/ConfigManager.h"
#include "shell/core/Enums.h"

namespace game {

const eng::BindTable<UITalk>& UITalk::Bindings() {
    static const auto table = eng::BindTable<UITalk>()
                                  .Field("objPlayerTalk", &UITalk::objPlayerTalk)
                                  .Field("objEnemyTalk", &UITalk::objEnemyTalk)
                                  .Field("txPlayer", &UITalk::txPlayer)
                                  .Field("txEnemy", &UITalk::txEnemy)
                                  .Field("objTalk", &UITalk::objTalk);
    return table;
}

void UITalk::Awake() {
    if (objTalk) animTalk = objTalk->GetComponent<eng::ClipPlayer>();
}

void UITalk::OnShow(const EventArg& datas) {
    const auto speaker = datas.Get<ECharactorType>(0);
    if (speaker == ECharactorType::Enemy) {
        // The second argument, the enemy's id, is read only on this branch, so a player's show
        // need not pass one.
        ShowEnemyLine(datas.Get<int>(1));
    } else if (speaker == ECharactorType::Player) {
        if (objEnemyTalk) objEnemyTalk->SetActive(false);
        if (objPlayerTalk) objPlayerTalk->SetActive(true);
    }
    if (animTalk) animTalk->Play(TalkClip);
    // Ends a countdown left from an earlier show, which would otherwise close this bubble too
    // early. It must come before Start, or it would end the new countdown as well.
    Tasks().End();
    Tasks().Start(HideCoroutine(HandleAs<UITalk>()), "talk bubble");
    UIBoxBase::OnShow(datas);
}

void UITalk::ShowEnemyLine(int enemyId) {
    const EnemyConfig* row = ConfigManager::Instance().Enemy.Find(enemyId);
    if (!row || row->Talk.empty()) {
        // No bubble rather than an empty one; the window still closes on its clock.
        eng::Log::Error("the talk window has no line for enemy {}", enemyId);
        if (objEnemyTalk) objEnemyTalk->SetActive(false);
        if (objPlayerTalk) objPlayerTalk->SetActive(false);
        return;
    }
    // A line is only shown, so the draw takes nothing from the run's streams.
    eng::Random& random = eng::RandomStreams::Get(eng::RandomStream::Cosmetic);
    // The result indexes the list directly, so the upper bound must be exclusive: three lines give
    // Range(0, 3) and an index of 0, 1 or 2. The check above guarantees at least one line.
    const int line = random.Range(0, int(row->Talk.size()));
    if (txEnemy) txEnemy->SetText(row->Talk[size_t(line)]);
    if (objEnemyTalk) objEnemyTalk->SetActive(true);
    if (objPlayerTalk) objPlayerTalk->SetActive(false);
}

// Takes a handle because the window can be destroyed during either wait. It is resolved again
// after each one, and the pointer from before the second wait is not reused.
eng::Task<> UITalk::HideCoroutine(eng::Handle<UITalk> self) {
    co_await eng::Seconds(TalkSeconds);
    UITalk* window = self.Get();
    if (!window) co_return;
    if (window->animTalk) window->animTalk->Play(HideClip);
    // Leaves the hide clip time to play before Close takes the window away.
    co_await eng::Seconds(HideSeconds);
    if (UITalk* shown = self.Get()) shown->Close();
}

}  // namespace game
