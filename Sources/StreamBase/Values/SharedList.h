#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "Platform/Base/Hash.h"
#include "StreamBase/Coding/Codec.h"

namespace StreamBase {

// A list with value semantics at the cost of a pointer copy.
//
// The models of the show, the editor and the program are values: every operation copies the
// whole state, changes a little of it and compares the result with what it had. With plain
// vectors each step would copy every scene, layer and undo step. A SharedList instead keeps its
// elements in immutable storage shared by all its copies:
//   - copying a list shares the storage (one reference count, no element is copied);
//   - changing a list (`edit`) first makes the storage its own when other copies share it
//     (copy on write), so no other copy ever sees the change;
//   - two lists that share storage are equal without looking at their elements, so comparing
//     a state with an unchanged copy of itself costs one pointer comparison per list.
// The one visible consequence of the shortcut: a list is equal to a copy of itself even when it
// holds a value that is not equal to itself (a not-a-number field). Lists built apart compare
// element by element, in order.
//
// Storage is never changed once shared, so copies may be read on any thread at once. Changing
// one list object from two threads at once is a data race, as for any value.
//
// Every model module keeps its long lists (scenes, layers, group children, undo steps) in this
// type; small fixed-size or rarely copied lists stay plain vectors.
template <class Element>
class SharedList {
 public:
  using value_type = Element;
  using const_iterator = typename std::vector<Element>::const_iterator;

  SharedList() = default;
  SharedList(std::vector<Element> elements)  // NOLINT: a vector is a list
      : storage_(elements.empty() ? nullptr
                                  : std::make_shared<std::vector<Element>>(std::move(elements))) {}
  SharedList(std::initializer_list<Element> elements)
      : SharedList(std::vector<Element>(elements)) {}

  std::size_t size() const { return storage_ ? storage_->size() : 0; }
  bool empty() const { return size() == 0; }

  const_iterator begin() const { return elements().begin(); }
  const_iterator end() const { return elements().end(); }
  const Element& operator[](std::size_t index) const { return elements()[index]; }
  const Element& front() const { return elements().front(); }
  const Element& back() const { return elements().back(); }

  const std::vector<Element>& elements() const {
    static const std::vector<Element> none;
    return storage_ ? *storage_ : none;
  }

  // Changes the list in place through `change(std::vector<Element>&)`; other copies keep what
  // they had. Returns what `change` returns.
  template <class Change>
  decltype(auto) edit(Change&& change) {
    if (!storage_) {
      storage_ = std::make_shared<std::vector<Element>>();
    } else if (storage_.use_count() > 1) {
      storage_ = std::make_shared<std::vector<Element>>(*storage_);
    }
    return std::forward<Change>(change)(*storage_);
  }

  // True when both lists read the same storage: a copy that neither side has changed since.
  bool sharesStorageWith(const SharedList& other) const { return storage_ == other.storage_; }

  friend bool operator==(const SharedList& a, const SharedList& b) {
    return a.sharesStorageWith(b) || a.elements() == b.elements();
  }

 private:
  // Absent for an empty list, so empty lists cost no allocation.
  std::shared_ptr<std::vector<Element>> storage_;
};

}  // namespace StreamBase

// Agrees with equality: the length, then every element in order.
template <class Element>
struct std::hash<StreamBase::SharedList<Element>> {
  std::size_t operator()(const StreamBase::SharedList<Element>& list) const noexcept {
    std::size_t seed = std::hash<std::size_t>{}(list.size());
    for (const Element& element : list)
      seed = Platform::hashCombine(seed, Platform::hashOf(element));
    return seed;
  }
};

namespace StreamBase {

// Written and read like a vector: a JSON array in list order.
template <class Element>
struct Codec<SharedList<Element>> {
  static Json encode(const SharedList<Element>& list) {
    return Codec<std::vector<Element>>::encode(list.elements());
  }
  static SharedList<Element> decode(const Decoder& decoder) {
    return Codec<std::vector<Element>>::decode(decoder);
  }
};

}  // namespace StreamBase
