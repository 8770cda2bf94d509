/*
 * Turns physics callbacks into plain records and supplies ready-made bodies to cause them. A test
 * builds a PhysicsTestWorld, creates objects through it, adds an EventLog to those it wants to
 * watch, calls Steps, and then queries the log. Objects belong to the scene made by the
 * constructor, so the world has to exist before any of them.
 */
#pragma once
// A small world for physics tests: an Engine, one scene, a ground box whose
// top is at y = 0, and helpers to make bodies and run physics steps.
#include <memory>
#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/SceneManager.h"

/// Records the physics callbacks its object receives.
class EventLog : public Component {
public:
    // Holds copies, not pointers to the other object, so an entry stays readable after that object
    // is destroyed. For triggers, contacts and normal keep their zero defaults.
    struct Entry {
        std::string kind;
        std::string other;
        std::string otherTag;
        int otherLayer = 0;
        bool otherHasBody = false;
        int contacts = 0;
        glm::vec3 normal{0.0f};
    };
    // Oldest first, in the order the callbacks came; nothing here clears it between runs of steps.
    std::vector<Entry> entries;

    int Count(const std::string& kind) const {
        int count = 0;
        for (const Entry& e : entries)
            count += e.kind == kind ? 1 : 0;
        return count;
    }
    /// Entries of `kind` naming an object whose name ends with `suffix`.
    int Count(const std::string& kind, const std::string& suffix) const {
        int count = 0;
        for (const Entry& e : entries) {
            // The size test must come first, since the unsigned subtraction would wrap for a name
            // shorter than the suffix. "MeshGround" with suffix "Ground" compares from position 10
            // - 6 = 4 and matches.
            const bool named =
                e.other.size() >= suffix.size() &&
                e.other.compare(e.other.size() - suffix.size(), suffix.size(), suffix) == 0;
            count += (e.kind == kind && named) ? 1 : 0;
        }
        return count;
    }
    // Searches from the back and returns nullptr if the kind never occurred. The pointer leads
    // into the vector, so a later callback that adds an entry may invalidate it.
    const Entry* Last(const std::string& kind) const {
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            if (it->kind == kind) return &*it;
        }
        return nullptr;
    }
    void OnTriggerEnter(Collider& other) override { Add("TriggerEnter", other); }
    void OnTriggerExit(Collider& other) override { Add("TriggerExit", other); }
    void OnCollisionEnter(const Collision& c) override { Add("CollisionEnter", c); }
    void OnCollisionExit(const Collision& c) override { Add("CollisionExit", c); }

private:
    void Add(const char* kind, Collider& other) {
        entries.push_back(Entry{kind, other.gameObject()->name, other.gameObject()->tag,
                                other.gameObject()->layer, other.AttachedRigidbody() != nullptr});
    }
    void Add(const char* kind, const Collision& c) {
        Entry e{kind,
                c.gameObject->name,
                c.gameObject->tag,
                c.gameObject->layer,
                c.rigidbody != nullptr,
                c.ContactCount()};
        // Keeps the first contact's normal as a sample for the whole collision; without contacts
        // it stays zero.
        if (!c.contacts.empty()) e.normal = c.contacts.front().normal;
        entries.push_back(e);
    }
};

class PhysicsTestWorld {
public:
    PhysicsTestWorld() {
        engine = std::make_unique<Engine>();
        // The physics system joins the engine before the scene exists, so it is there when the
        // first collider is added.
        engine->AddSystem(std::make_unique<PhysicsWorld>());
        SceneManager::CreateScene("Physics");
    }

    /// A static box of `size` whose top face is at height `top`.
    GameObject* Ground(float top = 0.0f, glm::vec3 size = {200.0f, 1.0f, 200.0f}) {
        GameObject* ground = GameObject::Create("Ground");
        ground->tag = "Ground";
        // A transform marks the box's centre, so it goes half a thickness below the top: top 0 and
        // height 1 give y = -0.5.
        ground->transform().SetPosition(glm::vec3(0.0f, top - size.y * 0.5f, 0.0f));
        ground->AddComponent<BoxCollider>()->SetSize(size);
        return ground;
    }

    // The position is the centre, so a unit box rests on the default ground at y = 0.5. Having a
    // Rigidbody makes it dynamic, unlike Ground.
    GameObject* Box(const std::string& name, glm::vec3 position, glm::vec3 size = glm::vec3(1.0f),
                    float mass = 1.0f) {
        GameObject* box = GameObject::Create(name);
        box->transform().SetPosition(position);
        box->AddComponent<BoxCollider>()->SetSize(size);
        box->AddComponent<Rigidbody>()->SetMass(mass);
        return box;
    }

    /// Runs `steps` frames of one physics step each.
    void Steps(int steps) { engine->RunFrames(steps, 0.02f); }

    std::unique_ptr<Engine> engine;
};
