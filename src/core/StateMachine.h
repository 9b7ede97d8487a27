#pragma once
// The state machine of an owner. On a change the old state's Exit runs before the new state's
// Enter, and previousState is updated before that Exit.
#include "core/State.h"
#include "platform/log/Assert.h"

template <class T>
class StateMachine {
public:
    explicit StateMachine(T* owner) : character(owner) {}

    // Sets the state and enters it, without leaving the old one (a match start resets this way).
    void SetCurrentState(State<T>* state) {
        HAULERS_ASSERT(state, "SetCurrentState needs a state");
        if (!state) return;
        currentState = state;
        state->Enter(character);
    }
    State<T>* GetCurrentState() const { return currentState; }
    void SetPreviousState(State<T>* state) { previousState = state; }
    State<T>* GetPrevState() const { return previousState; }

    void ChangeState(State<T>* newState) {
        HAULERS_ASSERT(newState, "ChangeState needs a state");
        if (!newState) return;
        if (currentState) {
            previousState = currentState;
            currentState->Exit(character);
        }
        currentState = newState;
        newState->Enter(character);
    }

    void Update() {
        if (currentState) currentState->Excute(character);
    }

    T* character;
    State<T>* currentState = nullptr;
    State<T>* previousState = nullptr;
};
