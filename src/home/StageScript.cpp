// The stage-script interpreter: loading a stage's steps, running them, the figures they show.
#include "home/StageScript.h"

#include "core/FieldList.h"
#include "core/QbEnv.h"
#include "core/QbFunc.h"
#include "model/GlobalArrays.h"
#include "model/PlayerV2.h"
#include "model/QbScript.h"
#include "model/RoleTable.h"
#include "platform/Geometry.h"
#include "platform/Node.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

// Runs table-driven steps as a small state machine: the index is -1 with nothing loaded, a step's
// position while running, and the step count once ended. load() fills the steps, and run() loops
// over them until one has to wait for a dialogue, a figure action or another call. Those come back
// through advance() or roleActionEnd(), which move the index and enter run() again. Figures are
// held in slots that later steps address by number, and release() drops them together with their
// pictures.
enum StepType { kCreate = 1, kTalk = 2, kTurn = 3, kPass = 8, kNextStage = 10, kHide = 21 };
constexpr int kFigureZ = 6;

bool isSlot(int slot)
{
    return slot >= 0 && slot < StageScript::kSlotCount;
}

} // namespace

StageScript::StageScript() = default;

StageScript::StageScript(platform::Node* scene, Hooks hooks)
{
    attach(scene, std::move(hooks));
}

StageScript::~StageScript() = default;

void StageScript::attach(platform::Node* scene, Hooks hooks)
{
    m_scene = scene;
    m_hooks = std::move(hooks);
}

int StageScript::load(const CsvUtil::Table& table, int stage)
{
    // A reload replaces the steps only; figures and pictures of the previous stage stay until they
    // are replaced or released.
    clear();
    for (std::size_t row = 1; row < table.rowCount(); ++row) {
        const int r = static_cast<int>(row);
        // Lines of one stage need not be adjacent; they run in table order.
        if (FieldList::toInt(table.cell(r, 0)) != stage)
            continue;
        platform::RefPtr<QbScript> step = makeRecord<QbScript>();
        step->m_nValue1 = stage;
        // Columns 1 to 6 map to these fields in order, so column 3, the type, lands in m_nValue4
        // and column 6, the direction, in m_nValue7. Reordering the list would change what every
        // step means.
        int* values[] = { &step->m_nValue2, &step->m_nValue3, &step->m_nValue4, &step->m_nValue5,
            &step->m_nValue6, &step->m_nValue7 };
        for (int col = 1; col <= 6; ++col)
            *values[col - 1] = FieldList::toInt(table.cell(r, col));
        step->setMsg(table.cell(r, 7));
        m_steps.push_back(step);
    }
    // A stage without lines keeps index -1, and run() answers kNoStep.
    if (!m_steps.empty())
        m_index = 0;
    return count();
}

void StageScript::clear()
{
    m_steps.clear();
    m_index = -1;
    m_current.reset();
}

int StageScript::execScript(int anyStep)
{
    return run(anyStep);
}

int StageScript::run(int anyStep)
{
    // Steps that go straight on loop here rather than call back in, however many there are.
    for (;;) {
        if (m_index < 0)
            return kNoStep;
        if (m_index >= count())
            return kEnded;
        m_current = m_steps[static_cast<std::size_t>(m_index)];
        const QbScript& step = *m_current;
        const int type = step.m_nValue4;
        // With 0 only create steps may run. For create, create, talk, a call with 0 makes both
        // figures and returns kWaiting at the talk; a call with 1 then opens it.
        if (anyStep == 0 && type != kCreate)
            return kWaiting;
        switch (type) {
        case kCreate: {
            // createRoleByScript() moves the index itself, on success and on kBadRoleId, so this
            // branch must not add another step. Other failures leave the index alone, and the next
            // run tries the same step again.
            const int result = createRoleByScript();
            if (result < 0 && result != kBadRoleId)
                return 0;
            // Whatever the caller passed, a step of another type that follows a create step has to
            // wait for a new call.
            anyStep = 0;
            continue;
        }
        case kTalk:
            if (stepFigure() == nullptr)
                break;
            if (m_hooks.talk)
                m_hooks.talk(step.m_nValue2, step.getMsg());
            // The index still points at the dialogue; advance() moves it when the dialogue closes.
            // Stepping here as well would skip a step.
            return 0;
        case kTurn:
            if (PlayerV2* figure = stepFigure())
                figure->setDirection(step.m_nValue7);
            break;
        case kPass:
            break;
        case kNextStage:
            // plusStageNo() would not do here: it also advances, which would run the script from
            // inside itself and move the index twice.
            raiseStage();
            break;
        case kHide:
            if (PlayerV2* figure = stepFigure())
                figure->setVisible(false);
            break;
        default:
            // An unknown step holds the script until the next load.
            return 0;
        }
        // Reached by steps that finish at once or are skipped. The 1 lets a dialogue right after a
        // turn or hide step open without another call.
        ++m_index;
        anyStep = 1;
    }
}

int StageScript::createRoleByScript()
{
    if (!m_current)
        return kNoStep;
    const QbScript& step = *m_current;
    const int result = createRoleByCSV(step.m_nValue2, step.m_nValue3);
    if (result == kBadRoleId) {
        // Nothing to show for this row: the script goes on without it.
        stepOn();
        return result;
    }
    if (result < 0)
        return result;
    // A result of 0 means the slot number was in range and now holds the new figure.
    PlayerV2* figure = m_figures[static_cast<std::size_t>(step.m_nValue2)].get();
    figure->setPosition(QbFunc::ccpAddQb(QbFunc::leftTopDesion(),
        platform::Vec2(static_cast<float>(step.m_nValue5), static_cast<float>(step.m_nValue6))));
    figure->setDirection(step.m_nValue7);
    stepOn();
    return result;
}

int StageScript::resolveRoleId(int roleCode)
{
    long id = 0;
    // The two main-role codes are tested before the list, so they never count as list positions.
    // Code -37 gives row 37; with 4 listed roles, code 4 reads the last one and code 5 returns
    // kBeyondList.
    if (roleCode == kFirstMainRole)
        id = shQbEvn.getIntegerForKey("AM_OLDID1");
    else if (roleCode == kSecondMainRole)
        id = shQbEvn.getIntegerForKey("AM_OLDID2");
    else if (roleCode == 0)
        return kNoRole;
    else if (roleCode < 0)
        id = -static_cast<long>(roleCode);
    else if (static_cast<std::size_t>(roleCode) > G_aRoleData.size())
        return kBeyondList;
    else
        id = G_aRoleData[static_cast<std::size_t>(roleCode - 1)]->getValueByName("m_nOldID");
    // Row 0 is the table's header; an id it does not have selects nothing.
    if (id < 1 || id >= model_detail::roleTableRowCount())
        return kBadRoleId;
    return static_cast<int>(id);
}

int StageScript::createRoleByCSV(int slot, int roleCode)
{
    if (!isSlot(slot))
        return kBadSlot;
    // The old figure goes before the code is resolved, so a failed create leaves the slot empty
    // and later dialogue, turn and hide steps for it are skipped.
    removeFigure(slot);
    const int roleId = resolveRoleId(roleCode);
    if (roleId < 0)
        return roleId;
    loadRoleBmp(model_detail::roleTableInt(roleId, 1));
    platform::RefPtr<PlayerV2> figure(PlayerV2::create());
    if (!figure)
        return kBadRoleId;
    figure->m_nSingleExpTotal = -1;
    figure->setTag(kFigureTagBase + slot);
    figure->setDataEnemy(roleId, 1, true);
    // The callback captures this object, so the interpreter must outlive the figures that can
    // still call it.
    figure->setCallbackFunc([this](platform::Node* node) { roleActionEnd(node); });
    figure->setScaleNormal();
    figure->setAnchorPoint(platform::Vec2(0.0f, 0.0f));
    if (m_scene)
        m_scene->addChild(figure.get(), kFigureZ);
    figure->setVisible(true);
    figure->idle();
    m_figures[static_cast<std::size_t>(slot)] = figure;
    return 0;
}

int StageScript::createRoleByScriptBak()
{
    if (!m_current)
        return kNoStep;
    const QbScript& step = *m_current;
    const int slot = step.m_nValue2;
    if (!isSlot(slot))
        return kBadSlot;
    removeFigure(slot);
    // The older form takes the code as the row itself; a row the table lacks shows nothing.
    const int roleId = step.m_nValue3;
    if (roleId < 1 || roleId >= model_detail::roleTableRowCount())
        return kBadRoleId;
    loadRoleBmp(model_detail::roleTableInt(roleId, 1));
    platform::RefPtr<PlayerV2> figure(PlayerV2::create());
    if (!figure)
        return kBadRoleId;
    figure->setTag(kFigureTagBase + slot);
    figure->setDataEnemy(roleId, 1, true);
    figure->setCombiTag(kActionEndTag);
    figure->setCallbackFunc([this](platform::Node* node) { roleActionEnd(node); });
    figure->setAnchorPoint(platform::Vec2(0.0f, 0.0f));
    // Here x and y are used as they stand, without the left-top offset that createRoleByScript()
    // adds.
    figure->setPosition(
        platform::Vec2(static_cast<float>(step.m_nValue5), static_cast<float>(step.m_nValue6)));
    figure->m_nDirection = step.m_nValue7;
    if (m_scene)
        m_scene->addChild(figure.get(), kFigureZ);
    figure->idleWithCallBack();
    m_figures[static_cast<std::size_t>(slot)] = figure;
    return 0;
}

void StageScript::roleActionEnd(platform::Node* node)
{
    // Notices from figures with any other tag are ignored, so they cannot move the script.
    if (node == nullptr || node->getTag() != kActionEndTag)
        return;
    stepOn();
    // Create steps that follow run at once; any other step waits for the next call.
    run(0);
}

int StageScript::advance()
{
    if (m_index < 0)
        return kNoStep;
    stepOn();
    return run(1);
}

void StageScript::skipStep()
{
    if (m_index >= 0)
        stepOn();
}

void StageScript::stepOn()
{
    // An ended script rests just past its last step, however often it is moved on.
    if (m_index < count())
        ++m_index;
}

int StageScript::raiseStage()
{
    const int stage = static_cast<int>(shQbEvn.getIntegerForKey("QbLetPk_PassNum")) + 1;
    shQbEvn.setIntegerForKey("QbLetPk_PassNum", stage);
    shQbEvn.saveEnvData();
    // The hook runs after the save, so a listener that reads the stored number finds the new one.
    if (m_hooks.stageAdvanced)
        m_hooks.stageAdvanced(stage);
    return stage;
}

int StageScript::plusStageNo()
{
    const int stage = raiseStage();
    advance();
    return stage;
}

int StageScript::createTalk()
{
    if (!m_current)
        return kNoStep;
    // Unlike the dialogue step in run(), an empty slot does not move the script on here, and the
    // result is 0 either way.
    if (stepFigure() && m_hooks.talk)
        m_hooks.talk(m_current->m_nValue2, m_current->getMsg());
    return 0;
}

int StageScript::turnDirection()
{
    if (!m_current)
        return kNoStep;
    if (PlayerV2* figure = stepFigure())
        figure->setDirection(m_current->m_nValue7);
    // advance() can replace m_current, so the figure has to be turned before it; the result of the
    // step that follows is not passed on.
    advance();
    return 0;
}

int StageScript::hideRole()
{
    if (!m_current)
        return kNoStep;
    if (PlayerV2* figure = stepFigure())
        figure->setVisible(false);
    advance();
    return 0;
}

PlayerV2* StageScript::figure(int slot) const
{
    return isSlot(slot) ? m_figures[static_cast<std::size_t>(slot)].get() : nullptr;
}

PlayerV2* StageScript::stepFigure() const
{
    return m_current ? figure(m_current->m_nValue2) : nullptr;
}

void StageScript::loadRoleBmp(int pictureNo)
{
    // The frame cache counts each load as a use: load a picture once, and keep only what loaded,
    // so that the one unload per picture releases exactly this scene's use.
    if (std::find(m_pictures.begin(), m_pictures.end(), pictureNo) != m_pictures.end())
        return;
    // A picture that fails to load is not recorded, so the next request for it tries again.
    if (QbFunc::addToSpriteFrameCache(pictureNo))
        m_pictures.push_back(pictureNo);
}

void StageScript::removeFigure(int slot)
{
    // The slot is not checked here; callers must pass one that is in range.
    platform::RefPtr<PlayerV2>& held = m_figures[static_cast<std::size_t>(slot)];
    if (!held)
        return;
    held->removeFromParentAndCleanup(true);
    held.reset();
}

void StageScript::release()
{
    // Figures leave the scene before the frames they may be drawing are unloaded. The steps and
    // the index are untouched.
    for (int slot = 0; slot < kSlotCount; ++slot)
        removeFigure(slot);
    releasePictures();
}

void StageScript::releasePictures()
{
    for (int picture : m_pictures)
        QbFunc::removeFromSpriteFrameCache(picture);
    // Forgetting the numbers keeps a second release from unloading the same pictures again.
    m_pictures.clear();
}
