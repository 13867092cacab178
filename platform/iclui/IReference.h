// Reference counting of the class library: IRefCounted, the base of objects that are shared
// and deleted by their last user, and IReference, the smart reference that counts as a user.
// Counts are atomic, so a reference may be dropped on any thread.
#pragma once

#include <atomic>

class IRefCounted {
 public:
  IRefCounted(const IRefCounted&) = delete;
  IRefCounted& operator=(const IRefCounted&) = delete;

  void addRef() const { count_.fetch_add(1, std::memory_order_relaxed); }
  // Deletes the object when this was its last user.
  void removeRef() const {
    if (count_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
  }
  unsigned long useCount() const { return count_.load(std::memory_order_acquire); }

 protected:
  IRefCounted() = default;
  virtual ~IRefCounted() = default;

 private:
  mutable std::atomic<unsigned long> count_{0};
};

// Holds one use of a T (an IRefCounted) for as long as it lives; null holds nothing.
template <class T>
class IReference {
 public:
  IReference(T* object = nullptr) : object_(object) {  // NOLINT: converts like the pointer
    if (object_) object_->addRef();
  }
  IReference(const IReference& other) : IReference(other.object_) {}
  template <class U>
  IReference(const IReference<U>& other) : IReference(other.get()) {}  // NOLINT
  IReference(IReference&& other) noexcept : object_(other.object_) { other.object_ = nullptr; }
  ~IReference() {
    if (object_) object_->removeRef();
  }
  IReference& operator=(IReference other) noexcept {
    T* old = object_;
    object_ = other.object_;
    other.object_ = old;
    return *this;
  }

  T* get() const { return object_; }
  T* operator->() const { return object_; }
  T& operator*() const { return *object_; }
  operator T*() const { return object_; }  // NOLINT
  bool valid() const { return object_ != nullptr; }
  bool operator!() const { return object_ == nullptr; }

 private:
  T* object_;
};
