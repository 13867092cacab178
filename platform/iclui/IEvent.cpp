/*
 * Starts an event with window() and dispatchingWindow() equal and a result of 0; a later
 * setWindow() changes only the first.
 */
#include "platform/iclui/IEvent.h"

IEvent::IEvent(IWindow* window, HWND handle, unsigned long eventId, MPARAM parameter1,
               MPARAM parameter2)
    : window_(window), dispatchingWindow_(window), handle_(handle), eventId_(eventId),
      parameter1_(parameter1), parameter2_(parameter2), result_(MPARAM(0)) {}

IEvent::~IEvent() {}
