/*
 * Keeps the table of component types that layouts can name, and works out which fields and
 * bindings a type has once its bases are counted in. Add fills two maps that must stay in step:
 * the name map owns each description and the type map points into it. AllFields and AllBindings
 * flatten the Inherit chain through CollectBases, and RemapReferences walks those same lists to
 * repoint the references of a clone.
 */
#include "engine/prefab/ComponentRegistry.h"

#include "engine/Debug.h"
#include "engine/prefab/EngineComponents.h"

namespace engine::prefab {
namespace {

// Deeper chains of Inherit are taken for a cycle.
constexpr int kMaxBaseDepth = 16;

}  // namespace

ComponentRegistry& ComponentRegistry::Instance() {
    // Never destroyed: game types register from static constructors of their own files, whose order
    // against this one is unknown.
    static ComponentRegistry* instance = [] {
        auto* r = new ComponentRegistry();
        // The new object is passed in because calling Instance() from there would re-enter the
        // initialisation of this static, which is undefined.
        RegisterEngineComponents(*r);
        return r;
    }();
    return *instance;
}

ComponentTypeInfo& ComponentRegistry::Add(std::string typeName, std::type_index type,
                                          std::function<std::unique_ptr<Component>()> create) {
    auto it = _byName.find(typeName);
    if (it != _byName.end()) {
        if (it->second->type != type) {
            Debug::LogWarning("Component type name " + typeName + " registered again for another type");
        }
        // The type entry goes first: its key is read from the description that the next line
        // destroys.
        _byType.erase(it->second->type);
        _byName.erase(it);
    }
    // typeName is copied here since it is moved into the map key below. The returned reference
    // outlives that move because the map holds a pointer to the description, not the description
    // itself.
    auto info =
        std::make_unique<ComponentTypeInfo>(ComponentTypeInfo{typeName, type, std::move(create), {}, {}, {}});
    ComponentTypeInfo& ref = *info;
    _byType[type] = &ref;
    _byName.emplace(std::move(typeName), std::move(info));
    return ref;
}

bool ComponentRegistry::Has(std::string_view typeName) const {
    return _byName.find(typeName) != _byName.end();
}

std::vector<std::string> ComponentRegistry::TypeNames() const {
    std::vector<std::string> names;
    for (const auto& [name, info] : _byName) names.push_back(name);
    return names;
}

const ComponentTypeInfo* ComponentRegistry::Find(std::string_view typeName) const {
    auto it = _byName.find(typeName);
    return it == _byName.end() ? nullptr : it->second.get();
}

const ComponentTypeInfo* ComponentRegistry::Find(std::type_index type) const {
    auto it = _byType.find(type);
    return it == _byType.end() ? nullptr : it->second;
}

// Appends the bases before the type itself, so Image yields Graphic, Image. Depth starts at 0, so
// a chain of 17 types passes and an 18th is dropped with an error.
void ComponentRegistry::CollectBases(const ComponentTypeInfo& info,
                                     std::vector<const ComponentTypeInfo*>& out, int depth) const {
    if (depth > kMaxBaseDepth) {
        Debug::LogError("Component type " + info.name + ": Inherit goes round in a cycle");
        return;
    }
    for (const std::type_index& base : info.bases) {
        const ComponentTypeInfo* b = Find(base);
        if (!b) {
            Debug::LogError("Component type " + info.name + " inherits from a type that is not registered");
            continue;
        }
        CollectBases(*b, out, depth + 1);
    }
    out.push_back(&info);
}

// An overriding field is erased and appended again, so it also takes the later place in the
// reading order. The pointers lead into the registered descriptions and die when a type is
// registered again.
std::vector<const ComponentTypeInfo::Field*> ComponentRegistry::AllFields(
    const ComponentTypeInfo& info) const {
    std::vector<const ComponentTypeInfo*> chain;
    CollectBases(info, chain, 0);
    std::vector<const ComponentTypeInfo::Field*> fields;
    for (const ComponentTypeInfo* t : chain) {
        for (const auto& f : t->fields) {
            // A field registered again lower down the chain replaces the base's.
            std::erase_if(fields, [&](const ComponentTypeInfo::Field* g) { return g->key == f.key; });
            fields.push_back(&f);
        }
    }
    return fields;
}

// childName is the key here: of two bindings with one name, even within a single type, the later
// stays.
std::vector<const ComponentTypeInfo::Binding*> ComponentRegistry::AllBindings(
    const ComponentTypeInfo& info) const {
    std::vector<const ComponentTypeInfo*> chain;
    CollectBases(info, chain, 0);
    std::vector<const ComponentTypeInfo::Binding*> bindings;
    for (const ComponentTypeInfo* t : chain) {
        for (const auto& b : t->bindings) {
            std::erase_if(bindings,
                          [&](const ComponentTypeInfo::Binding* g) { return g->childName == b.childName; });
            bindings.push_back(&b);
        }
    }
    return bindings;
}

void ComponentRegistry::RemapReferences(Component& copy, const CloneMap& map) const {
    // The lookup uses the exact dynamic type, so an unregistered subclass of a registered type is
    // left unchanged.
    const ComponentTypeInfo* info = Find(std::type_index(typeid(copy)));
    if (!info) return;
    for (const auto* f : AllFields(*info)) {
        // Plain values have an empty remap, and calling an empty std::function throws. Bindings
        // get theirs in AddBinding, so the loop below needs no test.
        if (f->remap) f->remap(copy, map);
    }
    for (const auto* b : AllBindings(*info)) b->remap(copy, map);
}

}  // namespace engine::prefab
