// TList: a linked list of shared objects. A walk may remove any member, the visited one
// included: removed nodes keep their forward link, so the walk moves on without skipping
// or repeating a member.
#pragma once

#include <memory>

template <class T>
class TList {
    struct Node {
        std::shared_ptr<T> value;
        std::shared_ptr<Node> next;
        Node* prev = nullptr;
        bool linked = false;
    };

  public:
    using Ptr = std::shared_ptr<T>;

    TList() : head_(std::make_shared<Node>()) { head_->linked = true; }
    TList(const TList&) = delete;
    TList& operator=(const TList&) = delete;
    ~TList() { Clear(); }

    void AddLast(const Ptr& value) {
        auto node = std::make_shared<Node>();
        node->value = value;
        node->linked = true;
        node->prev = tail_ ? tail_ : head_.get();
        node->prev->next = node;
        tail_ = node.get();
        ++count_;
    }

    int Count() const { return count_; }

    // Removes the first link that holds the value; nothing when there is none.
    bool Remove(const Ptr& value) {
        for (Node* n = head_->next.get(); n; n = n->next.get()) {
            if (n->value == value) {
                Unlink(n);
                return true;
            }
        }
        return false;
    }

    // The member at a 0-based index in list order, Null when out of range.
    Ptr ValueAtIndex(int index) const {
        int i = 0;
        for (Node* n = head_->next.get(); n; n = n->next.get(), ++i)
            if (i == index) return n->value;
        return nullptr;
    }

    Ptr First() const { return head_->next ? head_->next->value : nullptr; }
    Ptr Last() const { return tail_ ? tail_->value : nullptr; }

    void Clear() {
        // Iterative, so that a long list does not unwind recursively.
        std::shared_ptr<Node> n = std::move(head_->next);
        while (n) {
            n->linked = false;
            n = std::move(n->next);
        }
        tail_ = nullptr;
        count_ = 0;
    }

    class Iterator {
      public:
        explicit Iterator(std::shared_ptr<Node> node) : node_(std::move(node)) { SkipRemoved(); }
        const Ptr& operator*() const { return node_->value; }
        Iterator& operator++() {
            node_ = node_->next;
            SkipRemoved();
            return *this;
        }
        bool operator!=(const Iterator& other) const { return node_ != other.node_; }

      private:
        void SkipRemoved() {
            while (node_ && !node_->linked) node_ = node_->next;
        }
        std::shared_ptr<Node> node_;
    };

    Iterator begin() const { return Iterator(head_->next); }
    Iterator end() const { return Iterator(nullptr); }

  private:
    void Unlink(Node* n) {
        n->linked = false;
        Node* prev = n->prev;
        std::shared_ptr<Node> keep = prev->next;  // n itself, alive until unlinked
        prev->next = n->next;
        if (n->next) n->next->prev = prev;
        if (tail_ == n) tail_ = prev == head_.get() ? nullptr : prev;
        --count_;
        // n->next stays, so a walk standing on n goes on to its old successor.
    }

    std::shared_ptr<Node> head_;
    Node* tail_ = nullptr;
    int count_ = 0;
};

template <class T>
void ListAddLast(TList<T>& list, const std::shared_ptr<T>& value) {
    list.AddLast(value);
}

template <class T>
void ListRemove(TList<T>& list, const std::shared_ptr<T>& value) {
    list.Remove(value);
}
