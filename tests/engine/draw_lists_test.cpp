// The lists the scene keeps for drawing: which objects are in them and in what order, as the
// scene changes between frames and in the middle of one.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine_fixture.h"
#include "platform/sprite_renderer.h"

namespace lw::testing {
namespace {

// Each UI node as name, then (its nearest RectTransform above) and !its nearest answerer above.
std::string UiNodes(const Scene& scene) {
  // Both parent fields are indexes into this same vector, so names are looked up in the list being
  // walked. A negative index means there is no such object above.
  const std::vector<UiNode>& nodes = scene.drawLists().shownUi();
  std::string out;
  for (const UiNode& n : nodes) {
    if (!out.empty()) out += ' ';
    out += n.object->name;
    if (n.rectParent >= 0) out += "(" + nodes[static_cast<std::size_t>(n.rectParent)].object->name + ")";
    // The two parents can differ: n made under b1 prints as "n(b1)!b", because b1 has a
    // RectTransform but only an Image, while the Button sits on b.
    if (n.answerParent >= 0) out += "!" + nodes[static_cast<std::size_t>(n.answerParent)].object->name;
  }
  return out;
}

std::string Drawables(const Scene& scene) {
  std::string out;
  for (const Component* c : scene.drawLists().drawables()) out += (out.empty() ? "" : " ") + c->gameObject().name;
  return out;
}

// a [rect image]            b [rect button]        w [sprite]   w2 [sprite]
//   a1 [rect label]           b1 [rect image]
//   a2 [rect]                 p  [nothing]
struct Tree {
  // Members initialise in declaration order, and Ui and Sprite use scene, so world and scene must
  // stay first. The order of the objects below is their creation order, which the expected
  // drawables strings depend on.
  World world;
  Scene& scene = world.scene;
  GameObject& a = Ui("a", nullptr);
  GameObject& a1 = Ui("a1", &a);
  GameObject& a2 = Ui("a2", &a);
  GameObject& b = Ui("b", nullptr);
  GameObject& b1 = Ui("b1", &b);
  // Has no component at all, so it is missing from the starting UI string until a case gives it a
  // RectTransform.
  GameObject& p = scene.CreateObject("p", &b);
  GameObject& w = Sprite("w");
  GameObject& w2 = Sprite("w2");

  Tree() {
    a.AddComponent<Image>();
    a1.AddComponent<Label>().text = "x";
    // This makes b the answerer of b1. The Image on a does not do the same for a1, which prints as
    // "a1(a)" with no "!a".
    b.AddComponent<Button>();
    b1.AddComponent<Image>();
    scene.AwakeAll();
  }
  GameObject& Ui(const std::string& name, GameObject* parent) {
    GameObject& o = scene.CreateObject(name, parent);
    o.AddComponent<RectTransform>();
    return o;
  }
  GameObject& Sprite(const std::string& name) {
    GameObject& o = scene.CreateObject(name);
    o.AddComponent<SpriteRenderer>();
    return o;
  }
};

struct Case {
  const char* what;
  std::function<void(Tree&)> change;
  const char* ui;
  const char* drawables;
  // Whether the serial moves, which is not the same as the list ending up different: hiding w,
  // reading the list and showing w again gives "w w2" as before, yet expects true.
  bool drawablesChange;
};

TEST(DrawLists, KeepOrderAndMembershipAsTheSceneChanges) {
  const Case cases[] = {
      {"nothing", [](Tree&) {}, "a a1(a) a2(a) b b1(b)!b", "w w2", false},
      {"a parent hidden", [](Tree& t) { t.a.SetActive(false); }, "b b1(b)!b", "w w2", false},
      {"hidden and shown again",
       [](Tree& t) {
         t.a.SetActive(false);
         // The result is dropped on purpose. A list kept from this moment lacks a, a1 and a2, so
         // failing to refresh it later would show in the final comparison.
         t.scene.drawLists().shownUi();  // looked at in between
         t.a.SetActive(true);
       },
       "a a1(a) a2(a) b b1(b)!b", "w w2", false},
      {"a child hidden", [](Tree& t) { t.a1.SetActive(false); }, "a a2(a) b b1(b)!b", "w w2", false},
      {"reparented: last of its new siblings", [](Tree& t) { t.a1.SetParent(&t.b); }, "a a2(a) b b1(b)!b a1(b)!b",
       "w w2", false},
      {"a subtree reparented", [](Tree& t) { t.a.SetParent(&t.b1); }, "b b1(b)!b a(b1)!b a1(a)!b a2(a)!b", "w w2",
       false},
      {"reparented to the root, behind the roots made before it", [](Tree& t) { t.b1.SetParent(nullptr); },
       "a a1(a) a2(a) b b1", "w w2", false},
      {"a UI component on an object that had none", [](Tree& t) { t.p.AddComponent<RectTransform>(); },
       "a a1(a) a2(a) b b1(b)!b p(b)!b", "w w2", false},
      {"a toggle added to a parent tints its children", [](Tree& t) { t.a.AddComponent<Toggle>(); },
       "a a1(a)!a a2(a)!a b b1(b)!b", "w w2", false},
      {"a new object under a hidden parent",
       [](Tree& t) {
         t.b.SetActive(false);
         t.scene.CreateObject("n", &t.b1).AddComponent<RectTransform>();
         t.b.SetActive(true);
       },
       "a a1(a) a2(a) b b1(b)!b n(b1)!b", "w w2", false},
      {"destroyed in the middle of a frame",
       [](Tree& t) {
         t.a.AddComponent<Probe>().onUpdate = [&t](Probe&) {
           if (!t.a.destroyed()) t.scene.Destroy(t.a);
         };
         std::string atDraw;
         // The hook writes to a local by reference, so no further frame may run on this tree once
         // the lambda returns; the checks in the loop below only read the lists.
         t.scene.drawHook = [&] { atDraw = UiNodes(t.scene); };
         t.world.Frames(1);
         EXPECT_EQ(atDraw, "b b1(b)!b") << "drawn after it was destroyed, before it went";
       },
       "b b1(b)!b", "w w2", false},
      {"a drawable destroyed",
       [](Tree& t) {
         t.scene.Destroy(t.w);
         t.world.Frames(1);
       },
       "a a1(a) a2(a) b b1(b)!b", "w2", true},
      {"a drawable added to an older object: in creation order", [](Tree& t) { t.a.AddComponent<SpriteRenderer>(); },
       "a a1(a) a2(a) b b1(b)!b", "a w w2", true},
      {"a drawable hidden: left out", [](Tree& t) { t.w.SetActive(false); }, "a a1(a) a2(a) b b1(b)!b", "w2", true},
      {"a drawable hidden and shown again, looked at in between: back in its place",
       [](Tree& t) {
         t.w.SetActive(false);
         t.scene.drawLists().drawables();
         t.w.SetActive(true);
       },
       "a a1(a) a2(a) b b1(b)!b", "w w2", true},
      {"a drawable moved under a hidden parent, and one made there",
       [](Tree& t) {
         t.b.SetActive(false);
         // w2 was shown and has to leave the list, while n is created hidden and must not enter
         // it, which leaves only w.
         t.w2.SetParent(&t.b1);
         t.scene.CreateObject("n", &t.b1).AddComponent<SpriteRenderer>();
       },
       "a a1(a) a2(a)", "w", true},
      {"the hidden parent of drawables shown: they come back in creation order",
       [](Tree& t) {
         t.b.SetActive(false);
         t.w2.SetParent(&t.b1);
         // b1 gets its renderer after w and w2 got theirs but still comes first, since the order
         // follows the objects' creation and not the components'.
         t.b1.AddComponent<SpriteRenderer>();
         t.scene.drawLists().drawables();
         t.b.SetActive(true);
       },
       "a a1(a) a2(a) b b1(b)!b", "b1 w w2", true},
      {"an object without drawables hidden: the list stays", [](Tree& t) { t.p.SetActive(false); },
       "a a1(a) a2(a) b b1(b)!b", "w w2", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh tree for each case, so changes do not add up.
    Tree t;
    // Besides checking the start, this reads the UI list before the change, so the case acts on a
    // list already in use.
    EXPECT_EQ(UiNodes(t.scene), "a a1(a) a2(a) b b1(b)!b");
    const std::uint64_t serial = t.scene.drawLists().drawablesSerial();
    c.change(t);
    EXPECT_EQ(UiNodes(t.scene), c.ui);
    EXPECT_EQ(Drawables(t.scene), c.drawables);
    // Compared only for being different, so how far the serial moves does not matter.
    EXPECT_EQ(t.scene.drawLists().drawablesSerial() != serial, c.drawablesChange);
  }
}

}  // namespace
}  // namespace lw::testing
