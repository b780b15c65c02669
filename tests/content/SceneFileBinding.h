/*
 * Provides shared helpers for tests that read scene files and check what they bind. A
 * BindingRecorder acts as the owner that the reader hands members and selectors to, and it records
 * every name it receives; SceneFile states what one file must bind and is built with numbered,
 * joined and numberedNames. In SetUp, SceneFileTest points resource lookup at the built resource
 * root and registers the game's node loaders in the default library. load or loadAnimated then
 * reads a file at a given width, and expectBindings compares the recorder's findings with a
 * SceneFile. Each check ends by clearing the autorelease pools, which are what keep the loaded
 * root alive until then.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/engine/extensions/GLSceneFixture.h"
#include "engine/core/GEArray.h"
#include "engine/core/GEPoolManager.h"
#include "engine/core/GEString.h"
#include "engine/extensions/GEBAnimationManager.h"
#include "engine/extensions/GEBMemberVariableAssigner.h"
#include "engine/extensions/GEBReader.h"
#include "engine/extensions/GEBSelectorResolver.h"
#include "engine/extensions/GEBSequence.h"
#include "engine/extensions/GEControlButton.h"
#include "engine/extensions/GENodeLoaderLibrary.h"
#include "engine/platform/PlatformDirectories.h"
#include "engine/platform/ResourceDirectoryList.h"
#include "engine/render/GELabelBMFont.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GELayerColor.h"
#include "engine/render/GEMenu.h"
#include "engine/render/GESprite.h"
#include "engine/render/GESpriteFrameCache.h"
#include "engine/render/GETextureCache.h"
#include "game/screens/VRKMenuitemImage.h"
#include "game/screens/registerGameNodeLoaders.h"
#include "tests/support/EngineState.h"

namespace contenttest {

// Takes every member and every selector a scene file offers its owner.
class BindingRecorder : public engine::GEObject,
                        public engine::extension::GEBMemberVariableAssigner,
                        public engine::extension::GEBSelectorResolver {
public:
    // Keeps the last node given for a name and adds the name to duplicates if it was already
    // present, so a file that binds one name twice can be caught later. Returning true tells the
    // reader the member was taken.
    bool assignMemberVariable(engine::GEObject*, engine::GEString* name, engine::GENode* node) override {
        const std::string key = name->getString();
        if (members.count(key) != 0) {
            duplicates.insert(key);
        }
        members[key] = node;
        return true;
    }
    // Records the name and returns the empty onMenu handler, so the reader has a selector to
    // attach for any name it asks about.
    engine::SEL_MenuHandler resolveMenuItemSelector(engine::GEObject*, engine::GEString* name) override {
        menuSelectors.insert(name->getString());
        return menu_selector(&BindingRecorder::onMenu);
    }
    // Works like resolveMenuItemSelector for control selectors, recording the name and returning
    // the empty onControl.
    engine::extension::SEL_ControlHandler resolveControlSelector(engine::GEObject*, engine::GEString* name) override {
        controlSelectors.insert(name->getString());
        return static_cast<engine::extension::SEL_ControlHandler>(&BindingRecorder::onControl);
    }
    void onMenu(engine::GEObject*) {}
    void onControl(engine::GEObject*, engine::extension::GEControlEvent) {}

    // Keyed by member name, so a later binding of the same name overwrites the earlier node.
    std::map<std::string, engine::GENode*> members;
    std::set<std::string> duplicates;
    std::set<std::string> menuSelectors;
    std::set<std::string> controlSelectors;
};

// The classes screens cast their members to.
enum class Kind { Node, Sprite, BitmapLabel, TextLabel, ColourLayer, ControlButton, MenuItem, Menu };

// Kind::Node accepts any non-null node. Every other kind needs its dynamic_cast to succeed, which
// a null node also fails.
inline bool isKind(engine::GENode* node, Kind kind) {
    switch (kind) {
        case Kind::Node:
            return node != nullptr;
        case Kind::Sprite:
            return dynamic_cast<engine::GESprite*>(node) != nullptr;
        case Kind::BitmapLabel:
            return dynamic_cast<engine::GELabelBMFont*>(node) != nullptr;
        case Kind::TextLabel:
            return dynamic_cast<engine::GELabelTTF*>(node) != nullptr;
        case Kind::ColourLayer:
            return dynamic_cast<engine::GELayerColor*>(node) != nullptr;
        case Kind::ControlButton:
            return dynamic_cast<engine::extension::GEControlButton*>(node) != nullptr;
        case Kind::MenuItem:
            return dynamic_cast<engine::VRKMenuitemImage*>(node) != nullptr;
        case Kind::Menu:
            return dynamic_cast<engine::GEMenu*>(node) != nullptr;
    }
    // Reached only for a value outside the listed kinds.
    return false;
}

// Describes what one scene file must offer: members by name with their Kind, the exact menu and
// control selector sets, and the names of timelines that must exist.
struct SceneFile {
    const char* file;
    std::map<std::string, Kind> members;
    std::set<std::string> menuSelectors;
    std::set<std::string> controlSelectors;
    std::set<std::string> timelines;
};

// Builds prefix + index + suffix for each index from first to last inclusive, left-padding the
// index with zeros to digits characters. numbered("m_pChar", 1, 7, kind, "", 2) yields m_pChar01
// to m_pChar07, while index 12 with digits 2 stays 12. If first is greater than last, the map is
// empty.
inline std::map<std::string, Kind> numbered(const std::string& prefix, int first, int last, Kind kind,
                                            const std::string& suffix = "", int digits = 1) {
    std::map<std::string, Kind> members;
    for (int i = first; i <= last; ++i) {
        std::string index = std::to_string(i);
        while (static_cast<int>(index.size()) < digits) {
            index = "0" + index;
        }
        members[prefix + index + suffix] = kind;
    }
    return members;
}

// std::map::insert keeps an existing key, so when two parts share a name, the Kind from the
// earlier part wins.
inline std::map<std::string, Kind> joined(std::initializer_list<std::map<std::string, Kind>> parts) {
    std::map<std::string, Kind> all;
    for (const auto& part : parts) {
        all.insert(part.begin(), part.end());
    }
    return all;
}

// Works like numbered but without padding or Kind, returning a set of names. Prefix actionSlot,
// range 1 to 2 and suffix Click: give actionSlot1Click: and actionSlot2Click:.
inline std::set<std::string> numberedNames(const std::string& prefix, int first, int last,
                                           const std::string& suffix = "") {
    std::set<std::string> names;
    for (int i = first; i <= last; ++i) {
        names.insert(prefix + std::to_string(i) + suffix);
    }
    return names;
}

// Scene files of the built resource root read as the screens read them.
class SceneFileTest : public enginetest::GLSceneTest {
protected:
    void SetUp() override {
        GLSceneTest::SetUp();
        // The directory list is cleared before the three directories are added, always in the same
        // order, so entries left by an earlier test are dropped.
        engine::PlatformDirectories::setResourceRoot(GE_RESOURCE_ROOT);
        engine::ResourceDirectoryList* list = engine::ResourceDirectoryList::getInstance();
        list->clear();
        for (const char* directory : {"iphone_SD", "iphone_HD", "default"}) {
            list->add(directory);
        }
        library = engine::extension::GENodeLoaderLibrary::getDefaultLibrary();
        // Registers the game's node loaders in the default library that each reader is built with,
        // so files using the game's node classes can be read.
        VRKLibrary::registerGameNodeLoaders(library);
    }

    void TearDown() override {
        GLSceneTest::TearDown();
        testsupport::forgetFilesAndStores();
    }

    // The file laid out on a screen of `width` x 320 points; the root is
    // kept alive by the caller's pool.
    engine::GENode* load(const char* file, BindingRecorder& owner, float width,
                         std::map<std::string, float>* timelines) {
        engine::extension::GEBAnimationManager* manager = nullptr;
        engine::GENode* root = loadAnimated(file, owner, width, &manager);
        // manager is null when no manager was stored. Otherwise loadAnimated retained it, and the
        // release below balances that retain after the sequence names and durations are copied
        // out.
        if (manager != nullptr) {
            engine::GEArray* sequences = manager->getSequences();
            // Runs only when the caller asked for a timelines map and the manager has a sequence
            // array. Each name maps to its duration, and a later sequence with the same name
            // overwrites an earlier one.
            for (unsigned int i = 0; timelines != nullptr && sequences != nullptr && i < sequences->count(); ++i) {
                auto* sequence = static_cast<engine::extension::GEBSequence*>(sequences->objectAtIndex(i));
                (*timelines)[sequence->getName()] = sequence->getDuration();
            }
            manager->release();
        }
        return root;
    }

    // As load, with the animation manager retained as the screens keep it to
    // play its timelines; the caller releases it.
    engine::GENode* loadAnimated(const char* file, BindingRecorder& owner, float width,
                                 engine::extension::GEBAnimationManager** manager) {
        // Each load uses a fresh reader, released once the file is read.
        auto* reader = new engine::extension::GEBReader(library, nullptr, nullptr, nullptr);
        // Lays the file out in a container of width by 320 points, and the owner receives every
        // member and selector the file names.
        engine::GENode* root = reader->loadFileInContainer(file, &owner, engine::GESize(width, 320.0f), manager);
        // The manager is retained before the reader is released, so it outlives the reader; the
        // caller must balance this retain with a release.
        if (*manager != nullptr) {
            (*manager)->retain();
        }
        reader->release();
        return root;
    }

    // Each file offers exactly the selectors, at least the members (of
    // their classes, each once) and the timelines its screen binds; a
    // timeline the screen waits for ends within `longest` seconds.
    void expectBindings(const SceneFile& scene, float longest = 3.0f) {
        // Adds the file name to every failure reported below.
        SCOPED_TRACE(scene.file);
        BindingRecorder owner;
        std::map<std::string, float> timelines;
        // Files are checked at a width of 480. An ASSERT failure here returns from this call only,
        // and the list helper goes on to the next file.
        ASSERT_NE(load(scene.file, owner, 480.0f, &timelines), nullptr);
        for (const auto& [name, kind] : scene.members) {
            const auto found = owner.members.find(name);
            // Members are a lower bound: the file may bind more names than the SceneFile lists.
            ASSERT_NE(found, owner.members.end()) << name << " is not bound";
            EXPECT_TRUE(isKind(found->second, kind)) << name << " is not of the class its screen casts to";
            if (kind == Kind::Sprite) {
                // A placeholder hands its size and anchor on, so it shows a frame too.
                EXPECT_NE(static_cast<engine::GESprite*>(found->second)->getTexture(), nullptr) << name;
            }
        }
        // gtest streams the message only when the check fails, so begin() is dereferenced only
        // when duplicates holds at least one name.
        EXPECT_TRUE(owner.duplicates.empty()) << *owner.duplicates.begin() << " is bound twice";
        // The selector sets must match exactly, so an extra selector in the file fails just like a
        // missing one.
        EXPECT_EQ(owner.menuSelectors, scene.menuSelectors);
        EXPECT_EQ(owner.controlSelectors, scene.controlSelectors);
        for (const std::string& name : scene.timelines) {
            const auto found = timelines.find(name);
            ASSERT_NE(found, timelines.end()) << "no timeline " << name;
            // The screens go on when the timeline ends, so it must end.
            EXPECT_GT(found->second, 0.0f) << name;
            // With the default longest of 3, a 2.5-second timeline passes, while one of 0 or 3.5
            // seconds fails.
            EXPECT_LE(found->second, longest) << name;
        }
        // Frees the file's autoreleased nodes, so the next file in a list starts from an empty
        // pool.
        engine::GEPoolManager::sharedPoolManager()->clearAllPools();
    }

    // Checks each file in list order with the default limit of 3 seconds.
    void expectBindings(const std::vector<SceneFile>& scenes) {
        for (const SceneFile& scene : scenes) {
            expectBindings(scene);
        }
    }

    engine::extension::GENodeLoaderLibrary* library = nullptr;
};

}  // namespace contenttest
