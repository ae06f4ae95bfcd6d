// The way play code calls the layers above it.
#pragma once

// A place where one object that implements `Interface` can be installed. While none is, calls reach a plain
// `Interface`, whose operations do nothing: a dedicated server or a test need provide only what it has.
template <class Interface>
class Service {
public:
    Interface* operator->() const { return provider_ ? provider_ : &idle_; }

    // Replaces an earlier provider. The provider must call Remove before it is destroyed.
    void Install(Interface* provider) { provider_ = provider; }

    // Does nothing if another provider has been installed since.
    void Remove(const Interface* provider) {
        if (provider_ == provider) provider_ = nullptr;
    }

private:
    static inline Interface idle_;
    Interface* provider_ = nullptr;
};
