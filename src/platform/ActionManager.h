// Runs the actions of all nodes, once per frame, for the director.
#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace platform {

class Action;
class Node;

// Holds one count of every running action (released when it ends or is removed). Targets
// are not retained across frames: a node stops its own actions when it is cleaned up or
// destroyed. While a node's actions step, the node is held so that an action removing its
// own node (a CallFunc doing removeFromParent) cannot destroy it mid-step; if that leaves
// no other owner, the node dies right after that step.
//
// Actions of a paused target (a node not in the running scene) keep their progress and
// do not step. Actions added during the action phase of a frame first step in the next
// frame; actions added earlier in a frame (by a touch, a timer) step in that frame.
// Running an action that is already running stops it first, then starts it again.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts the action on the target (startWithTarget is called here).
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    void removeAllActions();

    // The first running action with the tag, or null.
    [[nodiscard]] Action* getActionByTag(int tag, const Node* target) const;
    [[nodiscard]] std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    [[nodiscard]] std::size_t getNumberOfRunningActions() const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    [[nodiscard]] bool isTargetPaused(const Node* target) const;

    // One frame of every unpaused action.
    void update(float dt);

private:
    struct Element {
        Node* target = nullptr;
        std::vector<Action*> actions; // null slots are removed actions, compacted later
        bool paused = false;
        bool dead = false;
    };

    Element* findElement(const Node* target) const;
    void detach(Element& element, std::size_t index);
    void killElementIfEmpty(Element& element);
    void compact();

    std::vector<std::unique_ptr<Element>> m_elements;
    std::unordered_map<const Node*, Element*> m_byTarget;
    bool m_updating = false;
};

} // namespace platform
