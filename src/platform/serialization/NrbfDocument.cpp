/*
 * Stores an object graph as two flat lists, classes and objects, tied together by index instead of
 * by pointer. The Add methods append and return the index that other entries use as a reference,
 * and the At methods turn an index back into a typed pointer. Objects may be added in any order,
 * since a reference is just a number until Validate checks it. ClassOf and the methods built on it
 * rely on class indices being in range.
 */
#include "platform/serialization/NrbfDocument.h"

NrbfDocument::MemberType NrbfDocument::MemberType::Primitive(NrbfPrimitiveType type) {
    MemberType result;
    result.binaryType = NrbfBinaryType::Primitive;
    result.primitiveType = type;
    return result;
}

// primitiveType keeps its default here. Equality compares all fields, so types made by the same
// factory with equal arguments compare equal.
NrbfDocument::MemberType NrbfDocument::MemberType::String() {
    MemberType result;
    result.binaryType = NrbfBinaryType::String;
    return result;
}

// Object is the default binary type, so an empty MemberType already says it.
NrbfDocument::MemberType NrbfDocument::MemberType::Object() {
    return {};
}

NrbfDocument::MemberType NrbfDocument::MemberType::SystemClass(std::string name) {
    MemberType result;
    result.binaryType = NrbfBinaryType::SystemClass;
    result.className = std::move(name);
    return result;
}

NrbfDocument::MemberType NrbfDocument::MemberType::Class(std::string name, std::string library) {
    MemberType result;
    result.binaryType = NrbfBinaryType::Class;
    result.className = std::move(name);
    result.libraryName = std::move(library);
    return result;
}

NrbfDocument::MemberType NrbfDocument::MemberType::PrimitiveArray(NrbfPrimitiveType type) {
    MemberType result;
    result.binaryType = NrbfBinaryType::PrimitiveArray;
    result.primitiveType = type;
    return result;
}

// The first class gets index 0. Indices stay right only while nothing is removed from the list or
// reordered.
std::uint32_t NrbfDocument::AddClass(ClassInfo info) {
    classes.push_back(std::move(info));
    return static_cast<std::uint32_t>(classes.size() - 1);
}

std::uint32_t NrbfDocument::AddObject(Object object) {
    objects.push_back(std::move(object));
    return static_cast<std::uint32_t>(objects.size() - 1);
}

std::uint32_t NrbfDocument::AddString(std::string text) {
    return AddObject(StringObject{std::move(text)});
}

// The pointer leads into the objects vector, so adding an object may invalidate it; keep the index
// instead.
const NrbfDocument::ClassObject* NrbfDocument::ClassAt(std::uint32_t index) const {
    return index < objects.size() ? std::get_if<ClassObject>(&objects[index]) : nullptr;
}

const NrbfDocument::ArrayObject* NrbfDocument::ArrayAt(std::uint32_t index) const {
    return index < objects.size() ? std::get_if<ArrayObject>(&objects[index]) : nullptr;
}

const NrbfDocument::StringObject* NrbfDocument::StringAt(std::uint32_t index) const {
    return index < objects.size() ? std::get_if<StringObject>(&objects[index]) : nullptr;
}

const NrbfDocument::ClassInfo& NrbfDocument::ClassOf(const ClassObject& object) const {
    return classes[object.classIndex];
}

const NrbfDocument::Value* NrbfDocument::Member(const ClassObject& object,
                                                std::string_view member) const {
    const ClassInfo& info = ClassOf(object);
    // Stops at the shorter of the two lists, so a member without a stored value gives null. With
    // duplicate names the first one wins.
    for (std::size_t i = 0; i < info.memberNames.size() && i < object.values.size(); ++i) {
        if (info.memberNames[i] == member) return &object.values[i];
    }
    return nullptr;
}

// The view points into the document's own strings and must not outlive them or a change to them.
std::string_view NrbfDocument::LibraryOf(std::uint32_t index) const {
    if (const ClassObject* object = ClassAt(index)) return ClassOf(*object).libraryName;
    if (const ArrayObject* array = ArrayAt(index)) return array->elementType.libraryName;
    return {};
}

namespace {

std::string CheckValues(const NrbfDocument& document,
                        const std::vector<NrbfDocument::Value>& values, std::size_t objectIndex) {
    for (const NrbfDocument::Value& value : values) {
        // The object field has meaning only for references, so nulls and primitives are passed
        // over. References are not followed, which is why cycles do no harm here.
        if (value.IsReference() && value.object >= document.objects.size()) {
            return "object " + std::to_string(objectIndex) + " refers to missing object " +
                   std::to_string(value.object);
        }
    }
    return {};
}

std::string CheckObject(const NrbfDocument& document, std::size_t index) {
    const NrbfDocument::Object& object = document.objects[index];
    if (const auto* instance = std::get_if<NrbfDocument::ClassObject>(&object)) {
        // Must come before ClassOf, which indexes the class list without a check.
        if (instance->classIndex >= document.classes.size()) {
            return "object " + std::to_string(index) + " has no class";
        }
        const NrbfDocument::ClassInfo& info = document.ClassOf(*instance);
        // Names, types and values are matched by position elsewhere, so all three lists need the
        // same length.
        if (info.memberNames.size() != info.memberTypes.size() ||
            instance->values.size() != info.memberNames.size()) {
            return "object " + std::to_string(index) + " does not match its class " + info.name;
        }
        return CheckValues(document, instance->values, index);
    }
    if (const auto* array = std::get_if<NrbfDocument::ArrayObject>(&object)) {
        // Starts at 1 for the product: lengths 2 and 3 take it to 2 and then 6, so six items are
        // expected. An array without any lengths must have no items.
        std::uint64_t count = array->lengths.empty() ? 0 : 1;
        for (std::int32_t length : array->lengths) {
            if (length < 0) return "array " + std::to_string(index) + " has a negative length";
            count *= static_cast<std::uint64_t>(length);
            if (count > array->items.size()) break;
        }
        if (count != array->items.size() || (NrbfHasLowerBounds(array->shape) &&
                                             array->lowerBounds.size() != array->lengths.size())) {
            return "array " + std::to_string(index) + " does not match its lengths";
        }
        return CheckValues(document, array->items, index);
    }
    return {};
}

}  // namespace

std::string NrbfDocument::Validate() const {
    // Also refuses an empty document, as root 0 is not below a size of 0.
    if (root >= objects.size()) return "the root object is missing";
    for (std::size_t i = 0; i < objects.size(); ++i) {
        std::string fault = CheckObject(*this, i);
        if (!fault.empty()) return fault;
    }
    return {};
}
