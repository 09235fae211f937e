// The stage-script interpreter of the home scene: steps of the stage file, three figure slots, their
// pictures.
#pragma once

#include "core/CsvUtil.h"
#include "platform/RefPtr.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace platform {
class Node;
} // namespace platform
class PlayerV2;
class QbScript;

// A stage is the lines of data file 3 (start mode 0) or 7 (start mode 1) whose column 0 is
// the stage number: slot, role code, type, x, y, direction, text. The scene loads them after
// each army sync and the script then runs step by step: create steps run at once one after
// another, a dialogue step waits for its close (advance()), a figure action tagged 200 moves
// it on (roleActionEnd).
//
// Step types: 1 create the slot's figure, 2 dialogue, 3 turn, 8 nothing, 10 next stage,
// 21 hide; any other type holds the script at that step until the next load.
//
// Role codes: 1111 and 2222 the army's two main roles ("AM_OLDID1", "AM_OLDID2"), a negative
// code its absolute value as a role-table row, n > 0 the n-th role of G_aRoleData.
//
// Bad rows: a role id outside the role table (a bad negative code, a stored main role or a
// listed role whose id the table lacks) skips its create step and the script goes on
// (kBadRoleId). A dialogue, turn or hide step whose slot is empty or out of 0 to 2 is
// skipped too. The results the steps name (-1 bad slot, -3 code 0, -4 beyond the role list)
// keep the script waiting at that step.
//
// The figures are children of the scene node given, tagged 4000 + slot, at z 6. The picture
// list records each figure picture loaded once, and release() unloads them. Main thread only.
class StageScript {
public:
    static constexpr int kSlotCount = 3;
    static constexpr int kFigureTagBase = 4000;
    static constexpr int kActionEndTag = 200;
    static constexpr int kFirstMainRole = 1111;
    static constexpr int kSecondMainRole = 2222;
    // Results of execScript and the create steps.
    static constexpr int kNoStep = -1;
    static constexpr int kEnded = -2;
    static constexpr int kWaiting = -3;
    static constexpr int kBadSlot = -1;
    static constexpr int kNoRole = -3;
    static constexpr int kBeyondList = -4;
    static constexpr int kBadRoleId = -5;

    struct Hooks {
        // Opens the script dialogue of the slot's figure; its close calls advance().
        std::function<void(int slot, const std::string& text)> talk;
        // The stage number was raised to n and stored; sends the stage save.
        std::function<void(int stageNo)> stageAdvanced;
    };

    StageScript();
    StageScript(platform::Node* scene, Hooks hooks);
    ~StageScript();
    StageScript(const StageScript&) = delete;
    StageScript& operator=(const StageScript&) = delete;
    void attach(platform::Node* scene, Hooks hooks);

    // Loading: the steps of `stage` from the table (row 0 is the header), index 0 when there
    // are any; returns their count.
    int load(const CsvUtil::Table& table, int stage);
    // clearScriptArrayStage: no steps, index -1, no current step.
    void clear();

    // Running (the scene's operations of the same names).
    int execScript(int anyStep);
    int createRoleByScript();
    int createRoleByCSV(int slot, int roleCode);
    int createRole(int slot, int roleCode) { return createRoleByCSV(slot, roleCode); }
    int createRoleByScriptBak();
    int plusStageNo();
    int createTalk();
    int turnDirection();
    int hideRole();
    void roleActionEnd(platform::Node* node);
    // The step index + 1, then execScript(1): a dialogue closed (tag 1000), a turn or hide done.
    // An ended script stays ended: the index stops at the step count.
    int advance();
    // The step index + 1 without running it (an input dialog took the step's place).
    void skipStep();

    // A role code as a role-table row: > 0 the row; kNoRole, kBeyondList or kBadRoleId.
    [[nodiscard]] static int resolveRoleId(int roleCode);

    // State.
    [[nodiscard]] PlayerV2* figure(int slot) const;
    [[nodiscard]] int index() const { return m_index; }
    [[nodiscard]] int count() const { return static_cast<int>(m_steps.size()); }
    [[nodiscard]] const QbScript* current() const { return m_current.get(); }
    [[nodiscard]] const std::vector<int>& pictures() const { return m_pictures; }
    // Records a figure picture (once) and loads it into the sprite-frame cache.
    void loadRoleBmp(int pictureNo);
    // Unloads the figure pictures (removePng); release() also takes the figures off the scene.
    void releasePictures();
    void release();

private:
    // Runs the step at the index; the loop stands for the steps that go straight on.
    int run(int anyStep);
    // The index + 1, up to the step count (past the last step: ended).
    void stepOn();
    // Stores the stage number + 1 and reports it; the new number.
    int raiseStage();
    void removeFigure(int slot);
    [[nodiscard]] PlayerV2* stepFigure() const;

    platform::Node* m_scene = nullptr;
    Hooks m_hooks;
    std::vector<platform::RefPtr<QbScript>> m_steps;
    int m_index = -1;
    platform::RefPtr<QbScript> m_current;
    std::array<platform::RefPtr<PlayerV2>, kSlotCount> m_figures;
    std::vector<int> m_pictures;
};
