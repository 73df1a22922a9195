#pragma once
// A value or the Status of why there is none.

#include <optional>
#include <utility>

#include "base/status.h"

namespace lobeset {

template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : m_value(std::move(value)) {}  // NOLINT: implicit, so that `return value;` works
  // `status` must be a failure.
  Result(Status status) : m_status(std::move(status)) {}  // NOLINT: implicit, so that `return status;` works

  bool ok() const { return m_status.ok(); }
  const Status& status() const& { return m_status; }
  Status&& status() && { return std::move(m_status); }

  // Only when ok().
  T& value() & { return *m_value; }
  const T& value() const& { return *m_value; }
  T&& value() && { return std::move(*m_value); }
  T* operator->() { return &*m_value; }
  const T* operator->() const { return &*m_value; }
  T& operator*() & { return *m_value; }
  const T& operator*() const& { return *m_value; }

 private:
  Status m_status;
  std::optional<T> m_value;
};

}  // namespace lobeset
