// The bench's one dialog brings its own buttons; a load still reads this file.
