// TData: the typed value that every part of the program passes and reads. It is copied on every
// pass; nobody keeps a reference to another part's value.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace varguna {

class TData;

// A one-dimensional collection handed over by an argument source ("Array").
class TDataArray {
  public:
    virtual ~TDataArray() = default;
    // Reads the element at `index`; false is a refusal.
    virtual bool Item(const TData& index, TData& element) const = 0;
};

// A two-dimensional collection handed over by an argument source ("Matrix").
class TDataMatrix {
  public:
    virtual ~TDataMatrix() = default;
    // Reads element (i, j); an answer of kind NULL means there is none.
    virtual TData Item(std::int32_t i, std::int32_t j) const = 0;
};

enum class TDataKind : std::uint8_t { Null, Integer, String, Real, Break, Array, Matrix };

// The kind's name as the program names it: "NULL", "Integer", "String", ...
const char* KindName(TDataKind kind);

class TData {
  public:
    TData() = default;
    // A copy takes the payload of its kind only: values are copied on every pass.
    TData(const TData& other) : kind_(other.kind_), integer_(other.integer_), real_(other.real_) {
        CopyPayload(other);
    }
    TData& operator=(const TData& other) {
        if (this != &other) {
            TakeKind(other);
            CopyPayload(other);
        }
        return *this;
    }
    // A move takes only what the kind holds: the text of a String, the collection of an Array
    // or a Matrix (every other value leaves both empty), so that moving a number copies no
    // string buffer.
    TData(TData&& other) noexcept
        : kind_(other.kind_), integer_(other.integer_), real_(other.real_) {
        MovePayload(other);
    }
    TData& operator=(TData&& other) noexcept {
        if (this != &other) {
            TakeKind(other);
            MovePayload(other);
        }
        return *this;
    }
    ~TData() = default;
    static TData Null() { return TData(); }
    static TData Break() {
        TData d;
        d.kind_ = TDataKind::Break;
        return d;
    }
    static TData Integer(std::int32_t v) {
        TData d;
        d.kind_ = TDataKind::Integer;
        d.integer_ = v;
        return d;
    }
    // Text in Windows-1251 bytes.
    static TData String(std::string v) {
        TData d;
        d.kind_ = TDataKind::String;
        d.text_ = std::move(v);
        return d;
    }
    static TData Real(double v) {
        TData d;
        d.kind_ = TDataKind::Real;
        d.real_ = v;
        return d;
    }
    static TData Array(std::shared_ptr<const TDataArray> a) {
        TData d;
        d.kind_ = TDataKind::Array;
        d.collection_ = std::move(a);
        return d;
    }
    static TData Matrix(std::shared_ptr<const TDataMatrix> m) {
        TData d;
        d.kind_ = TDataKind::Matrix;
        d.collection_ = std::move(m);
        return d;
    }

    TDataKind kind() const { return kind_; }
    bool IsNull() const { return kind_ == TDataKind::Null; }
    bool IsBreak() const { return kind_ == TDataKind::Break; }

    // Raw payloads; meaningful only for the matching kind. Use ValueAs* to read a value.
    std::int32_t integer() const { return integer_; }
    const std::string& text() const { return text_; }
    double real() const { return real_; }
    const TDataArray* array() const {
        return kind_ == TDataKind::Array ? static_cast<const TDataArray*>(collection_.get())
                                         : nullptr;
    }
    const TDataMatrix* matrix() const {
        return kind_ == TDataKind::Matrix ? static_cast<const TDataMatrix*>(collection_.get())
                                          : nullptr;
    }

  private:
    // The kind and numbers of `other`, this value's own text and collection dropped.
    void TakeKind(const TData& other) {
        kind_ = other.kind_;
        integer_ = other.integer_;
        real_ = other.real_;
        text_.clear();
        collection_.reset();
    }
    void MovePayload(TData& other) {
        switch (kind_) {
            case TDataKind::String:
                text_ = std::move(other.text_);
                break;
            case TDataKind::Array:
            case TDataKind::Matrix:
                collection_ = std::move(other.collection_);
                break;
            default:
                break;
        }
    }
    void CopyPayload(const TData& other) {
        switch (kind_) {
            case TDataKind::String:
                text_ = other.text_;
                break;
            case TDataKind::Array:
            case TDataKind::Matrix:
                collection_ = other.collection_;
                break;
            default:
                break;
        }
    }

    TDataKind kind_ = TDataKind::Null;
    std::int32_t integer_ = 0;
    double real_ = 0.0;
    std::string text_;
    // The array or matrix of those kinds, one pointer for both: a value is one kind at a time,
    // and every value the program passes pays for the members it has.
    std::shared_ptr<const void> collection_;
};

}  // namespace varguna
