#pragma once
// w doubles side by side, in the vector extension GCC and clang share; the
// wide loops of the engine and of the checks are written once over w.
//
// Columns of a row start at any multiple of 8 bytes, so a vector is never
// read or written in place through a vector pointer: it is copied in and out
// (memcpy or a Load/Store helper), which both compilers turn into unaligned
// vector loads and stores. (An alignment attribute on the vector type is not
// honoured everywhere: clang drops it in an alias declaration and through a
// reference returned by a template, and then emits aligned moves that fault.)
// A member type keeps the vector attribute through templates, a template
// argument would not.
namespace vector_lanes {

template <int w>
struct Lanes;
template <>
struct Lanes<8> {
    typedef double Vector __attribute__((vector_size(64)));
};
template <>
struct Lanes<4> {
    typedef double Vector __attribute__((vector_size(32)));
};
template <>
struct Lanes<2> {
    typedef double Vector __attribute__((vector_size(16)));
};

} // namespace vector_lanes
