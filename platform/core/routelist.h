// A route table's entries, listed once beside the table: each member with its name and, for an
// entry the program leaves empty on purpose, the reason. `listseverymember` holds only when the
// list names every member of the table exactly once, so a table that gains a member fails to build
// until the member is listed; `emptyroutes` names the entries a filled table still lacks.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

template <class Table>
struct routeentry {
  std::string_view name;
  bool (*filled)(const Table& table);
  const void* (*address)(const Table& table);  // for telling members apart at compile time
  std::string_view optional;                    // empty: the program must fill the entry
};

namespace routelistdetail {

template <class>
struct memberof;
template <class Table, class Member>
struct memberof<Member Table::*> {
  using table = Table;
};

// Converts to any member's type; only asked in unevaluated aggregate initialisations.
struct anymember {
  template <class Member>
  constexpr operator Member() const noexcept;
};

template <class Table, class... Members>
constexpr std::size_t countmembers() {
  if constexpr (requires { Table{Members{}..., anymember{}}; })
    return countmembers<Table, Members..., anymember>();
  else
    return sizeof...(Members);
}

}  // namespace routelistdetail

// The entry of a member: route<&table::member>("member"), or with the reason it may stay empty.
template <auto member>
constexpr auto route(std::string_view name, std::string_view optional = {}) {
  using Table = typename routelistdetail::memberof<decltype(member)>::table;
  return routeentry<Table>{name, [](const Table& t) { return t.*member != nullptr; },
                           [](const Table& t) -> const void* { return &(t.*member); }, optional};
}

template <class Table>
inline constexpr std::size_t membercount = routelistdetail::countmembers<Table>();

template <class Table, std::size_t N>
constexpr bool listseverymember(const std::array<routeentry<Table>, N>& list) {
  constexpr Table probe{};
  for (std::size_t i = 0; i < N; ++i)
    for (std::size_t j = i + 1; j < N; ++j)
      if (list[i].address(probe) == list[j].address(probe) || list[i].name == list[j].name) return false;
  return N == membercount<Table>;
}

// "<table>.<member>" for each empty entry of the filled table that is not optional.
template <class Table, std::size_t N>
std::vector<std::string> emptyroutes(std::string_view tablename, const Table& table,
                                     const std::array<routeentry<Table>, N>& list) {
  std::vector<std::string> empty;
  for (const routeentry<Table>& entry : list)
    if (entry.optional.empty() && !entry.filled(table))
      empty.push_back(std::string(tablename) + "." + std::string(entry.name));
  return empty;
}
