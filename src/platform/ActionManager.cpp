// Stepping every running action once per frame, safe against changes made by the actions.
#include "platform/ActionManager.h"

#include "platform/Action.h"
#include "platform/Node.h"

#include <algorithm>

namespace platform {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager()
{
    removeAllActions();
}

ActionManager::Element* ActionManager::findElement(const Node* target) const
{
    auto found = m_byTarget.find(target);
    return found == m_byTarget.end() ? nullptr : found->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (action == nullptr || target == nullptr)
        return;
    // Hold the action while it may be removed from an earlier run.
    action->retain();
    removeAction(action);
    Element* element = findElement(target);
    if (element == nullptr) {
        auto created = std::make_unique<Element>();
        created->target = target;
        created->paused = paused;
        element = created.get();
        m_elements.push_back(std::move(created));
        m_byTarget[target] = element;
    }
    element->actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::detach(Element& element, std::size_t index)
{
    Action* action = element.actions[index];
    element.actions[index] = nullptr;
    if (!m_updating)
        element.actions.erase(element.actions.begin() + static_cast<std::ptrdiff_t>(index));
    killElementIfEmpty(element);
    action->release();
}

void ActionManager::killElementIfEmpty(Element& element)
{
    if (element.dead)
        return;
    const bool empty
        = std::all_of(element.actions.begin(), element.actions.end(), [](Action* a) { return a == nullptr; });
    if (!empty)
        return;
    element.dead = true;
    m_byTarget.erase(element.target);
    if (!m_updating)
        compact();
}

void ActionManager::removeAction(Action* action)
{
    if (action == nullptr)
        return;
    for (auto& element : m_elements) {
        if (element->dead)
            continue;
        auto found = std::find(element->actions.begin(), element->actions.end(), action);
        if (found != element->actions.end()) {
            // Stop before letting go, so the action cannot die while still bound.
            action->stop();
            detach(*element, static_cast<std::size_t>(found - element->actions.begin()));
            return;
        }
    }
}

void ActionManager::removeActionByTag(int tag, const Node* target)
{
    Element* element = findElement(target);
    if (element == nullptr)
        return;
    for (std::size_t i = 0; i < element->actions.size(); ++i) {
        Action* action = element->actions[i];
        if (action != nullptr && action->getTag() == tag) {
            action->stop();
            detach(*element, i);
            return;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target)
{
    Element* element = findElement(target);
    if (element == nullptr)
        return;
    // Walk backwards: detaching outside a frame erases the slot.
    for (std::size_t i = element->actions.size(); i-- > 0;) {
        Action* action = element->actions[i];
        if (action != nullptr && action->getTag() == tag) {
            action->stop();
            detach(*element, i);
            if (element->dead)
                return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(const Node* target)
{
    Element* element = findElement(target);
    if (element == nullptr)
        return;
    m_byTarget.erase(target);
    element->dead = true;
    std::vector<Action*> actions;
    actions.swap(element->actions);
    // Keep the emptied slots while updating so the running loop's bound stays valid.
    if (m_updating)
        element->actions.assign(actions.size(), nullptr);
    for (Action* action : actions) {
        if (action != nullptr) {
            action->stop();
            action->release();
        }
    }
    if (!m_updating)
        compact();
}

void ActionManager::removeAllActions()
{
    std::vector<const Node*> targets;
    for (auto& element : m_elements)
        if (!element->dead)
            targets.push_back(element->target);
    for (const Node* target : targets)
        removeAllActionsFromTarget(target);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    Element* element = findElement(target);
    if (element == nullptr)
        return nullptr;
    for (Action* action : element->actions)
        if (action != nullptr && action->getTag() == tag)
            return action;
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const
{
    Element* element = findElement(target);
    if (element == nullptr)
        return 0;
    return static_cast<std::size_t>(std::count_if(
        element->actions.begin(), element->actions.end(), [](Action* a) { return a != nullptr; }));
}

std::size_t ActionManager::getNumberOfRunningActions() const
{
    std::size_t count = 0;
    for (const auto& [target, element] : m_byTarget)
        count += getNumberOfRunningActionsInTarget(target);
    return count;
}

void ActionManager::pauseTarget(const Node* target)
{
    if (Element* element = findElement(target))
        element->paused = true;
}

void ActionManager::resumeTarget(const Node* target)
{
    if (Element* element = findElement(target))
        element->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const
{
    Element* element = findElement(target);
    return element != nullptr && element->paused;
}

void ActionManager::update(float dt)
{
    const bool outer = !m_updating;
    m_updating = true;
    // Elements and actions added during this pass lie beyond these bounds: they start next frame.
    const std::size_t elementCount = m_elements.size();
    for (std::size_t i = 0; i < elementCount; ++i) {
        Element* element = m_elements[i].get();
        if (element->dead || element->paused)
            continue;
        Node* target = element->target;
        target->retain();
        const std::size_t actionCount = element->actions.size();
        for (std::size_t j = 0; j < actionCount && !element->dead && !element->paused; ++j) {
            Action* action = element->actions[j];
            if (action == nullptr)
                continue;
            action->retain();
            action->step(dt);
            // The step may have stopped this action, or all of the node's.
            if (!element->dead && element->actions[j] == action && action->isDone()) {
                action->stop();
                if (!element->dead && element->actions[j] == action)
                    detach(*element, j);
            }
            action->release();
        }
        // If an action removed its own node, the node dies here, after its actions' step.
        target->release();
    }
    if (outer) {
        m_updating = false;
        compact();
    }
}

void ActionManager::compact()
{
    for (auto& element : m_elements)
        std::erase(element->actions, nullptr);
    std::erase_if(m_elements, [](const std::unique_ptr<Element>& element) { return element->dead; });
}

} // namespace platform
