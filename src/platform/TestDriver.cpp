// The test driver: frames, touches, keys and scene-tree look-ups for tests.
#include "platform/TestDriver.h"

#include "platform/Director.h"
#include "platform/EventDispatcher.h"
#include "platform/Scene.h"

#include <cmath>

namespace platform {

namespace {
// Lets tests play the running program: it steps the Director's frames, feeds touches and keys to
// its event dispatcher, and searches or prints the node tree. Look-ups by a single tag and dumps
// start at the running scene unless a root is given. The press functions join the two halves: they
// find a node, check that it is shown and tap its middle. Input functions step no frames
// themselves, so a test steps them afterwards to let time pass.
EventDispatcher& dispatcher()
{
    return *Director::getInstance()->getEventDispatcher();
}

// Still null when no root is given and no scene is running, so callers must test the result.
const Node* rootOr(const Node* root)
{
    return root != nullptr ? root : Director::getInstance()->getRunningScene();
}

// Walks depth first, a child before its own children, so matches come in tree order. The starting
// node itself is not tested.
void collectByTag(const Node* node, int tag, std::vector<Node*>& out, bool firstOnly)
{
    for (Node* child : node->getChildren()) {
        // Tested before each child so that every level of the recursion stops once one match is
        // in; out must therefore start empty when firstOnly is set.
        if (firstOnly && !out.empty())
            return;
        if (child->getTag() == tag)
            out.push_back(child);
        collectByTag(child, tag, out, firstOnly);
    }
}

void dumpNode(const Node* node, int depth, std::string& out)
{
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += node->describe();
    // Where a tap hits the node: its middle in the view, whatever its anchor (a corner's point,
    // rounded, could fall just outside it).
    const Vec2 view = node->getWorldCenter();
    const Vec2& anchor = node->getAnchorPoint();
    out += " view=(" + Node::formatForDump(view.x) + "," + Node::formatForDump(view.y) + ") anchor=("
        + Node::formatForDump(anchor.x) + "," + Node::formatForDump(anchor.y) + ")";
    out += '\n';
    for (const Node* child : node->getChildren())
        dumpNode(child, depth + 1, out);
}

bool press(Node* node)
{
    // Also catches the null of a failed look-up. True means that the tap was sent, not that the
    // node reacted to it.
    if (!TestDriver::isShown(node))
        return false;
    TestDriver::tap(node->getWorldCenter());
    return true;
}
} // namespace

int TestDriver::stepFrames(int frames)
{
    return Director::getInstance()->stepFrames(frames);
}

int TestDriver::stepSeconds(float seconds)
{
    const float interval = Director::getInstance()->getAnimationInterval();
    // Rounded, because the float quotient can fall just under a whole number and cutting it off
    // would lose a frame. At 1/60 s a frame, 0.5 s gives 30 frames and 0.005 s gives none.
    return stepFrames(static_cast<int>(std::lround(seconds / interval)));
}

void TestDriver::touchBegan(Vec2 point, int touchId)
{
    dispatcher().handleTouchBegan(touchId, point);
}

void TestDriver::touchMoved(Vec2 point, int touchId)
{
    dispatcher().handleTouchMoved(touchId, point);
}

void TestDriver::touchEnded(Vec2 point, int touchId)
{
    dispatcher().handleTouchEnded(touchId, point);
}

void TestDriver::touchCancelled(Vec2 point, int touchId)
{
    dispatcher().handleTouchCancelled(touchId, point);
}

void TestDriver::tap(Vec2 point)
{
    // Both events go out at the same point with the default touch id and no frame between them.
    touchBegan(point);
    touchEnded(point);
}

bool TestDriver::pressNodeByTag(int tag)
{
    // Only the first match in tree order is tried: if it is hidden the result is false, even when
    // a later node with this tag is shown.
    return press(findByTag(tag));
}

bool TestDriver::pressNodeByTagPath(const std::vector<int>& tags)
{
    return press(findByTagPath(tags));
}

bool TestDriver::isShown(const Node* node)
{
    return node != nullptr && node->isShownWithAncestors();
}

void TestDriver::pressBack()
{
    pressKey(KeyCode::Back);
}

void TestDriver::pressMenu()
{
    pressKey(KeyCode::Menu);
}

void TestDriver::pressKey(KeyCode key)
{
    // Press and release follow at once, with no frame in which the key is held down.
    dispatcher().handleKeyPressed(key);
    dispatcher().handleKeyReleased(key);
}

Node* TestDriver::findByTagPath(const std::vector<int>& tags)
{
    // Each tag is looked up from the node found before it: {3, 7} asks the scene for 3, then that
    // node for 7. An empty path gives the scene itself.
    Node* node = Director::getInstance()->getRunningScene();
    for (int tag : tags) {
        // Covers both a missing scene and a tag not found in the previous step.
        if (node == nullptr)
            return nullptr;
        node = node->getChildByTag(tag);
    }
    return node;
}

Node* TestDriver::findByTag(int tag, Node* root)
{
    const Node* start = rootOr(root);
    if (start == nullptr)
        return nullptr;
    std::vector<Node*> found;
    collectByTag(start, tag, found, true);
    return found.empty() ? nullptr : found.front();
}

std::vector<Node*> TestDriver::findAllByTag(int tag, Node* root)
{
    std::vector<Node*> found;
    if (const Node* start = rootOr(root))
        collectByTag(start, tag, found, false);
    return found;
}

std::string TestDriver::dumpTree(const Node* root)
{
    std::string out;
    // With nothing to start from, the dump is an empty string.
    if (const Node* start = rootOr(root))
        dumpNode(start, 0, out);
    return out;
}

} // namespace platform
