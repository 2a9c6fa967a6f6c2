/*
 * Names each TDataKind for messages, the switch covering every enumerator.
 */
#include "expr/t_data.h"

namespace varguna {

const char* KindName(TDataKind kind) {
    switch (kind) {
        case TDataKind::Null:
            return "NULL";
        case TDataKind::Integer:
            return "Integer";
        case TDataKind::String:
            return "String";
        case TDataKind::Real:
            return "Real";
        case TDataKind::Break:
            return "Break";
        case TDataKind::Array:
            return "Array";
        case TDataKind::Matrix:
            return "Matrix";
    }
    // Reached only by a value outside the enumerators, which gets an empty name.
    return "";
}

}  // namespace varguna
