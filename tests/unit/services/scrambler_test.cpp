/*
 * Tests the scrambler. scramble_or_restore adds a five-character marker and scrambles the rest, or
 * strips the marker and restores. encrypt_string and decrypt_string shift only bytes 40 to 126,
 * into 40 to 127, one position at a time. scrambler_key reads an environment variable and falls
 * back to a built-in key.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "foundation/services/bws_scrambler.h"

TEST(Scrambler, MarkerAndEdges) {
    std::string key = scrambler_key();
    EXPECT_EQ(scramble_or_restore("", key), "#EN1#");
    EXPECT_EQ(scramble_or_restore("#EN1#", key), "");
    std::string scrambled = scramble_or_restore("secret", key);
    EXPECT_EQ(scrambled.substr(0, 5), "#EN1#");
    // Scrambling keeps the length, so five marker characters plus six give 11.
    EXPECT_EQ(scrambled.size(), 11u);
    EXPECT_EQ(scramble_or_restore(scrambled, key), "secret");
}

TEST(Scrambler, BytesOutsideTheRangePassUnchanged) {
    std::string key = scrambler_key();
    std::string text = "a b\n\x01\x80\xff'";
    std::string scrambled = encrypt_string(text, key);
    // The blank, newline, control bytes, high bytes and apostrophe all lie outside 40 to 126 and
    // pass unchanged; only 'a' is shifted.
    for (std::size_t i : {1u, 3u, 4u, 5u, 6u, 7u}) EXPECT_EQ(scrambled[i], text[i]) << i;
    EXPECT_NE(scrambled[0], 'a');
    EXPECT_EQ(decrypt_string(scrambled, key), text);
}

TEST(Scrambler, RoundTripOverEveryRestorableByte) {
    std::string key = scrambler_key();
    std::string all;
    for (int c = 1; c < 256; ++c)
        if (c != 127) all += static_cast<char>(c);
    std::string scrambled = encrypt_string(all, key);
    for (std::size_t i = 0; i < all.size(); ++i) {
        int in = static_cast<unsigned char>(all[i]), out = static_cast<unsigned char>(scrambled[i]);
        if (in >= 40 && in <= 126) EXPECT_TRUE(out >= 40 && out <= 127) << in;
        else EXPECT_EQ(out, in);
    }
    EXPECT_EQ(decrypt_string(scrambled, key), all);
}

TEST(Scrambler, EveryPositionShiftsAlike) {
    std::string key = scrambler_key();
    std::string a = encrypt_string("abcdef", key), b = encrypt_string("abXdef", key);
    // Changing the third byte changes only the third output byte, and positions 0 and 1 move by
    // the same amount.
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i] == b[i], i != 2) << i;
    EXPECT_EQ(a[0] - 'a', a[1] - 'b');
}

TEST(Scrambler, KeyComesFromTheEnvironmentWithTheBuiltInDefault) {
    unsetenv("LUMIVANE_SCRAMBLER_KEY");
    std::string built_in = scrambler_key();
    ASSERT_EQ(built_in.size(), 9u);
    // A text scrambled with the built-in key restores under the default setting.
    EXPECT_EQ(scramble_or_restore("#EN1#" + encrypt_string("old text", built_in), scrambler_key()), "old text");
    setenv("LUMIVANE_SCRAMBLER_KEY", "Zzz", 1);
    EXPECT_EQ(scrambler_key(), "Zzz");
    EXPECT_NE(encrypt_string("abc", scrambler_key()), encrypt_string("abc", built_in));
    // An empty value counts as unset and gives the built-in key.
    setenv("LUMIVANE_SCRAMBLER_KEY", "", 1);
    EXPECT_EQ(scrambler_key(), built_in);
    unsetenv("LUMIVANE_SCRAMBLER_KEY");
    // A key character below 40 still keeps scrambled bytes in range and restores.
    std::string low_key = "\x05";
    EXPECT_EQ(decrypt_string(encrypt_string("xyz(~", low_key), low_key), "xyz(~");
}
