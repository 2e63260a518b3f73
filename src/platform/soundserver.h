#ifndef SOUNDSERVER_H
#define SOUNDSERVER_H

// Whether the desktop's sound server can be reached. Qt's sound effects talk to it; without
// one they only complain on the console, so the chime is not loaded at all then.
namespace SoundServer {

// True when a server address is configured (PULSE_SERVER) or a server's socket exists in one
// of the places a desktop session puts it.
bool reachable();

} // namespace SoundServer

#endif
