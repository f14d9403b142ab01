#pragma once

namespace WispModules::Singletons {

/// A singleton that sets itself up once, at creation or at the first lookup that needs it.
class ISingleton {
public:
    virtual ~ISingleton() = default;
    virtual void CheckSetup() = 0;
};

/// A small component on a singleton's object (or its children) that the singleton sets up.
class ISingletonComponent {
public:
    virtual ~ISingletonComponent() = default;
    virtual void Setup() = 0;
};

}  // namespace WispModules::Singletons
