// The shared library is made of the system and engine archives; this file only gives it a source.
