#pragma once
// An authored asset that carries run-time state of type C (an ICache). The state starts
// fresh in every run and is shared by all scenes.

#include "engine/reflect/DataAsset.h"
#include "modules/cacheutility/CacheUtilityCore.h"

namespace WispModules::CacheUtility {

template <class C>
class CacheObject : public engine::DataAsset, public ICacheCarrier {
public:
    ~CacheObject() override { CacheUtilityCore::Forget(this); }

    /// This asset's state, made (and CacheSetup run) on first use.
    C& cache() {
        return CacheUtilityCore::GetCache<C>(this, [this] { CacheSetup(); });
    }
    void SetCache(C value) {
        CacheUtilityCore::SetCache<C>(
            this, [this] { CacheSetup(); }, std::move(value));
    }
    /// Makes sure the state exists and CacheSetup has run.
    void ConfirmSetup() { cache(); }

protected:
    /// Runs once per asset and run, right after its state is made.
    virtual void CacheSetup() {}
};

}  // namespace WispModules::CacheUtility
