#include "scene/depth_buckets.h"

#include <algorithm>
#include <utility>

#include "core/maths/convert.h"
#include "scene/render_object.h"

PDepthBuckets::PDepthBuckets(int bucketCount, float bucketDepth) : heads_(bucketCount), scale_(1 / bucketDepth) {}

void PDepthBuckets::Insert(P3DObject& object) {
    Remove(object);
    const int bucket = std::clamp(ToInt(object.viewDepth * scale_), 0, static_cast<int>(heads_.size()) - 1);
    object.bucketLink_ = {this, bucket, std::exchange(heads_[bucket], &object)};
}

void PDepthBuckets::Remove(P3DObject& object) {
    const auto [owner, bucket, next] = std::exchange(object.bucketLink_, {});
    if (!owner) return;

    P3DObject** link = &owner->heads_[bucket];
    while (*link != &object) link = &(*link)->bucketLink_.next;
    *link = next;
    if (owner->walkNext_ == &object) owner->walkNext_ = next;
}

void PDepthBuckets::Clear() {
    for (P3DObject*& head : heads_) {
        while (head) Remove(*head);
    }
}

P3DObject* PDepthBuckets::First() {
    walkBucket_ = static_cast<int>(heads_.size());
    walkNext_ = nullptr;
    return Next();
}

P3DObject* PDepthBuckets::Next() {
    while (!walkNext_ && walkBucket_ > 0) walkNext_ = heads_[--walkBucket_];
    P3DObject* const object = walkNext_;
    if (object) walkNext_ = object->bucketLink_.next;
    return object;
}
