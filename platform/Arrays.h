// Index-checked arrays with reference semantics: copying a handle shares the elements,
// as the game's arrays do. A size below 1 in any dimension gives the empty array.
#pragma once

#include <memory>
#include <vector>

#include "platform/Runtime.h"

template <class T>
class Array1D {
  public:
    Array1D() = default;
    explicit Array1D(int length)
        : data_(std::make_shared<std::vector<T>>(length > 0 ? length : 0)) {}

    int Length() const { return data_ ? static_cast<int>(data_->size()) : 0; }
    T& operator[](int i) const {
        if (!data_ || i < 0 || i >= Length()) ThrowRuntimeException(kArrayBoundsMessage);
        return (*data_)[static_cast<size_t>(i)];
    }
    // Keeps the first elements; used to shorten an array to what was filled.
    void Shrink(int length) {
        if (data_ && length >= 0 && length < Length()) data_->resize(static_cast<size_t>(length));
    }
    bool SameAs(const Array1D& other) const { return data_ == other.data_; }

  private:
    std::shared_ptr<std::vector<T>> data_;
};

template <class T>
class Array3D {
  public:
    Array3D() = default;
    Array3D(int d0, int d1, int d2) {
        if (d0 > 0 && d1 > 0 && d2 > 0) {
            d0_ = d0;
            d1_ = d1;
            d2_ = d2;
            data_ = std::make_shared<std::vector<T>>(static_cast<size_t>(d0) * d1 * d2);
        }
    }

    int Dim(int n) const { return n == 0 ? d0_ : n == 1 ? d1_ : d2_; }
    bool Empty() const { return !data_; }
    bool InRange(int i, int j, int k) const {
        return i >= 0 && i < d0_ && j >= 0 && j < d1_ && k >= 0 && k < d2_;
    }
    T& operator()(int i, int j, int k) const {
        if (!InRange(i, j, k)) ThrowRuntimeException(kArrayBoundsMessage);
        return (*data_)[(static_cast<size_t>(i) * d1_ + j) * d2_ + k];
    }
    bool SameAs(const Array3D& other) const { return data_ == other.data_; }

  private:
    int d0_ = 0, d1_ = 0, d2_ = 0;
    std::shared_ptr<std::vector<T>> data_;
};
