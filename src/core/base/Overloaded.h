#pragma once

namespace quillbrook {

// Lambdas joined into one visitor, one overload per alternative of a variant:
// `std::visit(Overloaded{[](const A&) { … }, [](const B&) { … }}, value)`. An alternative without
// its overload fails the build, where a chain of `std::get_if` would fall through to its end.
template <typename... Visitors> struct Overloaded : Visitors... { using Visitors::operator()...; };

} // namespace quillbrook
