#pragma once

#include <vector>

class P3DObject;

// Sorts render objects from far to near without comparing them. Within a bucket the last to come is the first out.
class PDepthBuckets {
public:
    PDepthBuckets(int bucketCount, float bucketDepth);
    PDepthBuckets(const PDepthBuckets&) = delete;
    PDepthBuckets& operator=(const PDepthBuckets&) = delete;
    ~PDepthBuckets() { Clear(); }

    // Files the object by its view depth. Depths out of range share the first or the last bucket.
    void Insert(P3DObject& object);

    // Takes the object out of whichever buckets hold it. This is safe during a walk.
    static void Remove(P3DObject& object);

    void Clear();

    // The walk from far to near; null at its end.
    P3DObject* First();
    P3DObject* Next();

private:
    std::vector<P3DObject*> heads_;
    float scale_;
    int walkBucket_ = 0;
    P3DObject* walkNext_ = nullptr;
};
