#pragma once

#include <unordered_map>
#include <vector>

namespace engine {
class Object;
}

namespace engine::detail {

class RefBase;

/// While a hierarchy is being copied, records every reference copied into the new objects, so that
/// references to objects inside the original hierarchy can be re-pointed to their copies.
class CloneContext {
public:
    CloneContext();
    ~CloneContext();
    CloneContext(const CloneContext&) = delete;
    CloneContext& operator=(const CloneContext&) = delete;

    void Map(Object* original, Object* copy) { map_[original] = copy; }
    /// Re-points tracked references and ends tracking.
    void Finish();

    static void Track(RefBase* ref);

private:
    std::unordered_map<Object*, Object*> map_;
    std::vector<RefBase*> tracked_;
    CloneContext* previous_;
    bool finished_ = false;
};

}  // namespace engine::detail
