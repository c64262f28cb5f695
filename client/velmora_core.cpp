// Anchor translation unit of the client core library.
