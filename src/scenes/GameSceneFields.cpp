/*
 * Turns single values of a parsed JSON document into checked C++ values, and throws BadField at
 * the first one that does not fit. Larger readers are built from smaller ones: a list of vectors
 * goes through Vec3, Number and NumberIn, so the same coordinate range holds at each level. The
 * path argument never steers the reading; it is extended with Member and Entry on the way down so
 * that a message can name the exact place.
 */
#include "scenes/GameSceneFields.h"

#include <sstream>

#include "platform/scene/Layers.h"
#include "scenes/GameSceneLoader.h"

namespace SceneFields {

using Tuning::Kind;

// Pass null for got when the member is absent; Require does so.
[[noreturn]] void Fail(const std::string& field, const std::string& expected, const json* got) {
    throw BadField(CheckedJson::ExpectedGotKind(field, expected, got));
}

const json& Require(const json& obj, const std::string& path, const std::string& key, const char* expected) {
    const json* j = Find(obj, key);
    if (!j) Fail(Member(path, key), expected, nullptr);
    return *j;
}

// Hands back the same reference it was given, so a check can be wrapped around Require in one
// expression. The reference points into the caller's document and lives no longer than that does.
const json& Object(const json& j, const std::string& path) {
    if (!j.is_object()) Fail(path, "an object", &j);
    return j;
}

const json& Array(const json& j, const std::string& path, const std::string& expected) {
    if (!j.is_array()) Fail(path, expected, &j);
    return j;
}

float NumberIn(const json& j, const std::string& path, double lo, double hi) {
    std::ostringstream e;
    e << "a number from " << lo << " to " << hi;
    if (!j.is_number()) Fail(path, e.str(), &j);
    // Checked as a double: a value beyond a float's range must not reach the conversion.
    double v = 0;
    if (!CheckedJson::NumberIn(j, lo, hi, v)) throw BadField(CheckedJson::ExpectedGotValue(path, e.str(), j));
    return static_cast<float>(v);
}

float Number(const json& j, const std::string& path) { return NumberIn(j, path, -MaxCoordinate, MaxCoordinate); }

int IntIn(const json& j, const std::string& path, int lo, int hi) {
    std::string e = "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
    // A number written as 3.0 is held as floating point by the JSON library and is refused here,
    // though its value is whole.
    if (!j.is_number_integer()) Fail(path, e, &j);
    int v = 0;
    if (!CheckedJson::IntIn(j, lo, hi, v)) throw BadField(CheckedJson::ExpectedGotValue(path, e, j));
    return v;
}

const json& ArrayUpTo(const json& j, const std::string& path, size_t max, const std::string& expected) {
    // Something that is not an array passes through unchanged, so the caller has to check the kind
    // itself, before or after.
    if (j.is_array() && j.size() > max) {
        throw BadField("field \"" + path + "\": expected " + expected + " (at most " + std::to_string(max) + "), got " +
                       std::to_string(j.size()));
    }
    return j;
}

Vector3 Vec3(const json& j, const std::string& path) {
    if (!j.is_array() || j.size() != 3) Fail(path, "an array of 3 numbers [x, y, z]", &j);
    // Kinds are checked for the whole triple first, so [1, "a", 2] is reported against the array,
    // while a number out of range is reported by Number against its own entry.
    for (size_t i = 0; i < 3; ++i) {
        if (!j[i].is_number()) Fail(path, "an array of 3 numbers [x, y, z]", &j);
    }
    return {Number(j[0], Entry(path, 0)), Number(j[1], Entry(path, 1)), Number(j[2], Entry(path, 2))};
}

Vector3 PositiveVec3(const json& j, const std::string& path) {
    Vector3 v = Vec3(j, path);
    // Tested after the conversion to float, so a tiny size such as 1e-60, which becomes 0 as a
    // float, is refused as well.
    if (v.x <= 0 || v.y <= 0 || v.z <= 0) {
        throw BadField("field \"" + path + "\": expected 3 sizes above 0, got " + j.dump());
    }
    return v;
}

Color ColorOf(const json& j, const std::string& path) {
    const char* e = "an array of 3 or 4 numbers from 0 to 1 [r, g, b(, a)]";
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) Fail(path, e, &j);
    // Alpha starts at 1, so [1, 0.5, 0] gives an opaque colour.
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < j.size(); ++i) {
        // The kind test must come first: get on a string throws the library's own exception, which
        // is not a BadField.
        if (!j[i].is_number() || !(j[i].get<double>() >= 0 && j[i].get<double>() <= 1)) {
            throw BadField("field \"" + path + "\": expected " + e + ", got " + j.dump());
        }
        c[i] = j[i].get<float>();
    }
    return {c[0], c[1], c[2], c[3]};
}

float Optional(const json& obj, const std::string& path, const std::string& key, float fallback, float lo, float hi) {
    const json* j = Find(obj, key);
    // The range applies to the file's value; the fallback is returned unchecked.
    return j ? NumberIn(*j, Member(path, key), lo, hi) : fallback;
}

int LayerByName(const json& j, const std::string& path) {
    std::string names;
    for (int i = 0; i < Layers::Count; ++i) names += (i ? ", " : "") + std::string(Layers::LayerToName(i));
    if (!j.is_string()) Fail(path, "a layer name (one of " + names + ")", &j);
    int layer = Layers::NameToLayer(j.get<std::string>());
    if (layer < 0) {
        throw BadField("field \"" + path + "\": expected a layer name (one of " + names + "), got \"" +
                       j.get<std::string>() + "\"");
    }
    return layer;
}

unsigned LayerMask(const json& j, const std::string& path) {
    Array(j, path, "an array of layer names");
    unsigned mask = 0;
    // Bits are joined with OR, so a repeated name changes nothing and an empty array gives a mask
    // of 0.
    for (size_t i = 0; i < j.size(); ++i) mask |= Layers::Mask(LayerByName(j[i], Entry(path, i)));
    return mask;
}

void InsideBound(const Vector3& p, const std::string& path) {
    // The bound itself is outside: (30, 0, 10) gives 900 + 100 = 1000 and is refused, while (30,
    // 0, 9) gives 981 and passes.
    if (Math::SqrMagnitude(p) >= PlayAreaBoundSqr) {
        std::ostringstream e;
        e << "field \"" << path << "\": expected a point inside the play area (squared distance from the origin below "
          << PlayAreaBoundSqr << "), got [" << p.x << ", " << p.y << ", " << p.z << "]";
        throw BadField(e.str());
    }
}

std::vector<Vector3> Vectors(const json& j, const std::string& path, size_t minCount) {
    std::string e = "an array of at least " + std::to_string(minCount) + " [x, y, z] arrays";
    if (!j.is_array() || j.size() < minCount) Fail(path, e, &j);
    ArrayUpTo(j, path, MaxListEntries, e);
    std::vector<Vector3> out;
    for (size_t i = 0; i < j.size(); ++i) out.push_back(Vec3(j[i], Entry(path, i)));
    return out;
}

void CheckTuningValue(const Tuning::Field& f, const json& j, const std::string& path) {
    switch (f.kind) {
        case Kind::Float: NumberIn(j, path, f.lo, f.hi); break;
        case Kind::Int: IntIn(j, path, static_cast<int>(f.lo), static_cast<int>(f.hi)); break;
        // For a list, lo is the least number of entries and hi is not read; the upper limit is
        // MaxListEntries.
        case Kind::Vectors: Vectors(j, path, static_cast<size_t>(f.lo)); break;
    }
}

std::vector<std::pair<std::string, json>> TuningOverrides(const json& j, const std::string& path) {
    Object(j, path);
    std::vector<std::pair<std::string, json>> out;
    for (auto it = j.begin(); it != j.end(); ++it) {
        std::string p = Member(path, it.key());
        const Tuning::Field* f = Tuning::ByName(it.key());
        if (!f) {
            std::string names;
            for (const Tuning::Field& t : Tuning::Fields()) names += (names.empty() ? "" : ", ") + std::string(t.name);
            throw BadField("field \"" + p + "\": expected one of the tuning fields (" + names + ")");
        }
        CheckTuningValue(*f, it.value(), p);
        // The value is kept as a JSON copy because its type depends on the field's kind;
        // Tuning::Apply takes it later, when the parsed document is gone.
        out.emplace_back(it.key(), it.value());
    }
    return out;
}

}  // namespace SceneFields
