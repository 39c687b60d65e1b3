/*
 * Turns an Object tree into the bytes of an MS-NRBF stream: header, root record, queued arrays,
 * end marker. Records go out depth first, with nested objects and strings written in place inside
 * their parent, while an array leaves only a reference and its contents follow later. The ids, the
 * libraries and classes already written, and the output buffer are state shared by the whole run,
 * so the order of calls decides the bytes. Each record is validated just before it is written, and
 * a rejection throws, which discards the partial output along with the Writer.
 */
#include <algorithm>
#include <bit>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/compat/bit_cast.h"
#include "platform/nrbf/codec.h"
#include "platform/nrbf/wire.h"

namespace nrbf {
namespace {

[[noreturn]] void Reject(const std::string& what) {
    throw std::invalid_argument("nrbf: cannot write " + what);
}

// These are the types Raw can encode and PrimitiveOf can name; a new one has to be added in all
// three places.
bool IsScalar(PrimitiveType type) {
    return type == PrimitiveType::Boolean || type == PrimitiveType::Int32 || type == PrimitiveType::Single;
}

// `what` names the place in a rejection; it is only worked out then, since saves are written often.
template <class Where>
void CheckText(const std::string& text, const Where& what) {
    if (!IsValidUtf8(text)) Reject(what() + ": not UTF-8");
    // The bound keeps the narrowing cast of the length in String lossless.
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        Reject(what() + ": too long");
}

template <class Where>
void CheckType(const MemberType& type, const Where& where) {
    switch (type.kind) {
        case BinaryType::Primitive:
            if (!IsScalar(type.primitive)) Reject(where() + ": unsupported primitive type");
            break;
        case BinaryType::PrimitiveArray:
            if (type.primitive != PrimitiveType::Int32 && type.primitive != PrimitiveType::UInt32) {
                Reject(where() + ": unsupported array element type");
            }
            break;
        case BinaryType::SystemClass:
        case BinaryType::Class:
            // Rejects when exactly one side holds: a Class with an empty library gives true !=
            // false and fails, a SystemClass with an empty library gives true != true and passes.
            if (type.library.empty() != (type.kind == BinaryType::SystemClass)) {
                Reject(where() + ": a class type needs a library, a system class none");
            }
            CheckText(type.className, where);
            CheckText(type.library, where);
            break;
        // The remaining kinds carry no extra type data, and TypeInfo writes nothing for them
        // either.
        default:
            break;
    }
}

// BinaryFormatter's writer: one id counter for objects and libraries, the first record of each class
// carries the metadata and later ones point back at it, and arrays wait in a FIFO queue until the
// record that references them is complete.
class Writer {
  public:
    // Good for one call per Writer, since the buffer is moved out at the end and the ids and
    // tables are not reset. The root takes id 1, which the header must name before the root's
    // record appears.
    std::vector<std::uint8_t> Run(const Object& root) {
        out_.reserve(kTypicalSize);
        const std::int32_t rootId = TakeId();
        U8(wire::kHeader);
        I32(rootId);
        // Header id, then major version 1 and minor version 0 of the format.
        I32(-1);
        I32(1);
        I32(0);
        ClassRecord(root, rootId);
        // Arrays found while writing one are queued behind it.
        for (std::size_t next = 0; next < queue_.size(); ++next)
            ArrayRecord(queue_[next].id, *queue_[next].value);
        U8(wire::kMessageEnd);
        // A member is not moved implicitly on return, so without std::move the whole buffer would
        // be copied.
        return std::move(out_);
    }

  private:
    struct Deferred {
        std::int32_t id;
        // Points into the caller's tree instead of copying the array, so the tree must stay alive
        // and unchanged until the queue is drained.
        const Value* value;
    };

    void U8(std::uint8_t value) { out_.push_back(value); }
    // Little-endian whatever the host: 0x01020304 goes out as 04 03 02 01.
    void U32(std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) out_.push_back(static_cast<std::uint8_t>(value >> shift));
    }
    void I32(std::int32_t value) { U32(static_cast<std::uint32_t>(value)); }
    // The length prefix counts bytes, not characters, in groups of seven bits, lowest first, with
    // the high bit set while more follow. 300 becomes AC 02; an empty string is the single byte
    // 00.
    void String(const std::string& text) {
        auto length = static_cast<std::uint32_t>(text.size());
        while (length >= 0x80) {
            U8(static_cast<std::uint8_t>(length | 0x80));
            length >>= 7;
        }
        U8(static_cast<std::uint8_t>(length));
        out_.insert(out_.end(), text.begin(), text.end());
    }

    // Stops before the counter reaches the largest int32, so the increment cannot overflow and
    // negating an id is always valid.
    std::int32_t TakeId() {
        if (nextId_ == std::numeric_limits<std::int32_t>::max()) Reject("so many objects");
        return nextId_++;
    }

    // Emits a whole library record the first time a name is seen, so it must be called between
    // records, never after the first byte of another one.
    std::int32_t Library(const std::string& name) {
        auto [it, isNew] = libraries_.try_emplace(name, 0);
        if (isNew) {
            it->second = TakeId();
            U8(wire::kBinaryLibrary);
            I32(it->second);
            String(name);
        }
        return it->second;
    }

    // Two objects share metadata only if class, library and every member's name and type agree in
    // order. Length prefixes keep the parts apart: "ab","c" gives 2:ab1:c while "a","bc" gives
    // 1:a2:bc. An object of the same class name with other member types gets a new key and so full
    // metadata again.
    static std::string MetadataKey(const Object& object) {
        std::string key;
        const auto add = [&key](const std::string& part) {
            key += std::to_string(part.size());
            key += ':';
            key += part;
        };
        add(object.className);
        add(object.library);
        for (const Member& member : object.members) {
            add(member.name);
            key += static_cast<char>(member.type.kind);
            key += static_cast<char>(member.type.primitive);
            add(member.type.className);
            add(member.type.library);
        }
        return key;
    }

    // Covers the object's own names, types and slots; nested objects are checked when Slot reaches
    // them, and string contents there too.
    void Check(const Object& object) {
        const auto where = [&] { return "class " + object.className; };
        CheckText(object.className, where);
        CheckText(object.library, where);
        for (auto member = object.members.begin(); member != object.members.end(); ++member) {
            const auto at = [&] { return where() + " member " + member->name; };
            CheckText(member->name, at);
            // Records have a handful of members: a look back beats building a set for each save.
            if (std::any_of(object.members.begin(), member,
                            [&](const Member& earlier) { return earlier.name == member->name; }))
                Reject(at() + ": duplicate name");
            CheckType(member->type, at);
            if (!Fits(member->type, member->value)) Reject(at() + ": value does not fit the declared type");
        }
        if (object.members.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
            Reject(where() + ": too many members");
        }
    }

    void ClassRecord(const Object& object, std::int32_t id) {
        Check(object);
        // Registered before the values are written, so a nested object with the same key can
        // already point back at this record, whose metadata precedes it in the stream.
        auto [known, isNew] = classes_.try_emplace(MetadataKey(object), id);
        if (!isNew) {
            U8(wire::kClassWithId);
            I32(id);
            I32(known->second);
        } else {
            // Zero can stand for no library because ids start at 1.
            std::int32_t libraryId = 0;
            if (!object.library.empty()) libraryId = Library(object.library);
            // Libraries named by member types must be in the stream before this record starts,
            // since TypeInfo only looks their ids up. The short form above needs no such step:
            // library names are part of the key, so the first record wrote them.
            for (const Member& member : object.members) {
                if (member.type.kind == BinaryType::Class) Library(member.type.library);
            }
            U8(object.library.empty() ? wire::kSystemClassWithMembersAndTypes
                                      : wire::kClassWithMembersAndTypes);
            I32(id);
            String(object.className);
            I32(static_cast<std::int32_t>(object.members.size()));
            // The metadata goes column by column: all names, then all kinds, then all the extra
            // type data, not member by member.
            for (const Member& member : object.members) String(member.name);
            for (const Member& member : object.members) U8(static_cast<std::uint8_t>(member.type.kind));
            for (const Member& member : object.members) TypeInfo(member.type);
            if (libraryId != 0) I32(libraryId);
        }
        // Values follow in member order. A primitive has no record tag, as the metadata already
        // gives its type; other values are records of their own.
        for (const Member& member : object.members) {
            if (member.type.kind == BinaryType::Primitive) {
                Raw(member.value);
            } else {
                Slot(member.value);
            }
        }
    }

    void TypeInfo(const MemberType& type) {
        switch (type.kind) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                U8(static_cast<std::uint8_t>(type.primitive));
                break;
            case BinaryType::SystemClass:
                String(type.className);
                break;
            case BinaryType::Class:
                String(type.className);
                // Throws std::out_of_range if Library has not been called for this name first.
                I32(libraries_.at(type.library));
                break;
            default:
                break;
        }
    }

    // Relies on the caller having ruled out other types: whatever is neither bool nor int32 is
    // taken as a float, and std::get throws if it is not one.
    void Raw(const Value& value) {
        if (const auto* flag = std::get_if<bool>(&value.Base())) {
            U8(*flag ? 1 : 0);
        } else if (const auto* number = std::get_if<std::int32_t>(&value.Base())) {
            I32(*number);
        } else {
            // Writes the float's bit pattern, not its rounded value: 1.0f is 0x3F800000, so 00 00
            // 80 3F.
            U32(compat::BitCast<std::uint32_t>(std::get<float>(value)));
        }
    }

    static PrimitiveType PrimitiveOf(const Value& value) {
        if (std::holds_alternative<bool>(value)) return PrimitiveType::Boolean;
        if (std::holds_alternative<std::int32_t>(value)) return PrimitiveType::Int32;
        return PrimitiveType::Single;
    }

    // One record in a member or element slot that is not a raw primitive.
    void Slot(const Value& value) {
        std::visit(
            [&](const auto& held) {
                using T = std::decay_t<decltype(held)>;
                if constexpr (std::is_same_v<T, Null>) {
                    U8(wire::kObjectNull);
                } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::int32_t> ||
                                     std::is_same_v<T, float>) {
                    // A primitive in an untyped slot has no declared type to lean on, so it
                    // carries its own type byte.
                    U8(wire::kMemberPrimitiveTyped);
                    U8(static_cast<std::uint8_t>(PrimitiveOf(value)));
                    Raw(value);
                } else if constexpr (std::is_same_v<T, std::string>) {
                    CheckText(held, [] { return std::string("string"); });
                    U8(wire::kBinaryObjectString);
                    // Every string takes a fresh id and is written in full, even if an equal one
                    // came before.
                    I32(TakeId());
                    String(held);
                } else if constexpr (std::is_same_v<T, Object>) {
                    // Objects held in place get negated ids, apart from the positive ones that
                    // array references use. The counter still advances, so the numbers stay
                    // unique. A later record of the same class points back at the negative id.
                    ClassRecord(held, -TakeId());
                } else {
                    // The id is fixed here, when the reference is written, and kept in the queue
                    // so that the array's record carries the same one.
                    const std::int32_t id = TakeId();
                    U8(wire::kMemberReference);
                    I32(id);
                    queue_.push_back({id, &value});
                }
            },
            value.Base());
    }

    void ArrayRecord(std::int32_t id, const Value& value) {
        if (const auto* words = std::get_if<UInt32Array>(&value.Base())) {
            PrimitiveArray(id, PrimitiveType::UInt32, *words);
        } else if (const auto* numbers = std::get_if<Int32Array>(&value.Base())) {
            PrimitiveArray(id, PrimitiveType::Int32, *numbers);
        } else {
            Records(id, std::get<RecordArray>(value));
        }
    }

    // Checks before casting, so a length never turns negative in the stream.
    void Length(std::size_t length) {
        if (length > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
            Reject("an array so long");
        I32(static_cast<std::int32_t>(length));
    }

    template <class T>
    void PrimitiveArray(std::int32_t id, PrimitiveType type, const std::vector<T>& items) {
        U8(wire::kArraySinglePrimitive);
        I32(id);
        Length(items.size());
        U8(static_cast<std::uint8_t>(type));
        // The cast keeps the bits of negative numbers: -1 goes out as FF FF FF FF.
        for (const T item : items) U32(static_cast<std::uint32_t>(item));
    }

    void Records(std::int32_t id, const RecordArray& array) {
        const MemberType& type = array.elementType;
        if (type.kind != BinaryType::Object && type.kind != BinaryType::Class &&
            type.kind != BinaryType::SystemClass) {
            Reject("an array of records with elements of that type");
        }
        CheckType(type, [] { return std::string("array element"); });
        // All elements are checked before the array's first byte; contents of nested objects are
        // checked later, as each is written.
        for (const Value& element : array.elements) {
            if (!Fits(type, element)) Reject("an array element that does not fit the element type");
        }
        if (type.kind == BinaryType::Object) {
            U8(wire::kArraySingleObject);
            I32(id);
            Length(array.elements.size());
        } else {
            // Has to come before the array's tag, because a new library adds a record of its own.
            if (type.kind == BinaryType::Class) Library(type.library);
            U8(wire::kBinaryArray);
            I32(id);
            U8(wire::kArraySingle);
            // The rank: one dimension, hence a single length after it.
            I32(1);
            Length(array.elements.size());
            U8(static_cast<std::uint8_t>(type.kind));
            TypeInfo(type);
        }
        // Neighbouring nulls collapse into one record: [A, null, null, B] becomes A, a run of 2,
        // B. Each pass consumes at least one element.
        for (std::size_t i = 0; i < array.elements.size();) {
            std::size_t nulls = 0;
            while (i + nulls < array.elements.size() && array.elements[i + nulls].IsNull()) ++nulls;
            if (nulls == 0) {
                Slot(array.elements[i++]);
            } else {
                NullRun(nulls);
                i += nulls;
            }
        }
    }

    void NullRun(std::size_t count) {
        if (count == 1) {
            // Picks the shortest form: one null needs no count, up to 255 fit a count byte, and
            // 256 or more take an int32. That last cast is lossless because Length has already
            // bounded the array.
            U8(wire::kObjectNull);
        } else if (count < 256) {
            U8(wire::kObjectNullMultiple256);
            U8(static_cast<std::uint8_t>(count));
        } else {
            U8(wire::kObjectNullMultiple);
            I32(static_cast<std::int32_t>(count));
        }
    }

    static constexpr std::size_t kTypicalSize = 1024;  // bytes: most saves fit without growing
    std::vector<std::uint8_t> out_;
    std::int32_t nextId_ = 1;
    std::map<std::string, std::int32_t> libraries_;
    std::map<std::string, std::int32_t> classes_;  // metadata key -> id of the record that carries it
    std::vector<Deferred> queue_;                  // in the order met; written from the front
};

}  // namespace

// A new Writer for each call, so ids restart at 1 and nothing carries over between saves.
// Unsuitable input throws std::invalid_argument.
std::vector<std::uint8_t> Write(const Object& root) {
    return Writer().Run(root);
}

}  // namespace nrbf
