#pragma once
// A state of an owner of type T. States are shared objects without per-owner data.
template <class T>
class State {
public:
    virtual ~State() = default;
    virtual void Enter(T* /*entity*/) {}
    virtual void Excute(T* /*entity*/) {}
    virtual void Exit(T* /*entity*/) {}
};
