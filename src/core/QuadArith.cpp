// QuadArith.cpp
#include "core/QuadArith.hpp"

namespace QuadArith {

// Out of line, so that the compiler keeps the operators here and the inline paths stay short.
real16 MulByOperator(real16 a, real16 b) { return a * b; }
real16 AddByOperator(real16 a, real16 b) { return a + b; }
// Conversion rounds to 53 significant bits, so distinct binary128 inputs can give the same double,
// and a magnitude past the double range becomes an infinity.
double ToDoubleByConversion(real16 x) { return static_cast<double>(x); }
// Widening is exact: a double's 53-bit significand and its whole exponent range fit inside
// binary128.
real16 FromDoubleByConversion(double d) { return static_cast<real16>(d); }

namespace {

using namespace detail;
using i128 = __int128;

// log and exp run in 128-bit fixed point (an integer times a fixed power of two): three 64-bit
// products a step instead of a binary128 multiply and add, an error near 2^-125 absolute, and
// one rounding at the end. The tables and constants are printed by tools/make-quadarith-tables
// (decimal arithmetic to 120 digits, each value rounded once).

struct Fixed {
  // C++ has no 128-bit integer literal, so a table value is written as two 64-bit halves and
  // joined by value(). The scale is not stored with the number: kLn2 and the logarithms carry
  // 2^127, kExp carries 2^126, and the code that reads a value must apply the right one.
  u64 hi, lo;
  constexpr u128 value() const { return (u128(hi) << 64) | lo; }
};

// As a check, hi / 2^63 is 0.693147. The last row of kLog holds the same two words, because
// log(512 / 256) is ln 2; both must stay identical.
constexpr Fixed kLn2 = {0x58b90bfbe8e7bcd5, 0xe4f1d9cc01f97b58};  // ln 2 2^127
// ln 2 / 128 with 91 bits, so that n kStepHi is exact for |n| < 2^22, and the rest; 128 / ln 2.
constexpr real16 kStepHi = 0x1.62e42fefa39ef35793c767400000p-8Q;
// Negative because kStepHi was rounded up and lies slightly above ln 2 / 128. The two are a pair:
// changing the number of bits in kStepHi changes this remainder as well.
constexpr double kStepLo = -0x1.ff0342542fc33p-101;
// About 184.665. It only serves to choose n in exp, so its own rounding can move n by one near a
// half but adds no error to the result.
constexpr double kStepsPerUnit = 0x1.71547652b82fep+7;

//! R / 512 is a short reciprocal of the significands whose leading fraction byte is the index;
//! L = log(512 / R) 2^127. R = 512 for the first byte and 256 for the last keep log near 1
//! (from above and from below) free of any table value.
struct LogEntry {
  // Between 256 and 512, which keeps the product of R and a significand in [1, 2) within 1/256 of
  // 512.
  u64 R;
  Fixed L;
};
// Row j serves significands in [1 + j/256, 1 + (j+1)/256). For j = 1 that is [1.00390625,
// 1.0078125) with R = 509, and m R / 512 runs from 0.99802 to 1.00191, so |t| stays below 2^-8.
// Above about 1.414 the reciprocal moves by less than one unit per row, which is why neighbouring
// rows there can repeat the same R and L.
constexpr LogEntry kLog[256] = {
  {512, {0x0000000000000000, 0x0000000000000000}},
  {509, {0x00c09090a2c35aa0, 0x7052e7e4dde874db}},
  {507, {0x0141929f96832ef8, 0xeaba026d0f7756b7}},
  {505, {0x01c317384c75f066, 0x018823013087f047}},
  {503, {0x02451f63fd45c4f8, 0xca12647f8f64b60c}},
  {501, {0x02c7ac2f0d217abf, 0x389596541b1b47ae}},
  {499, {0x034abea918b887e3, 0xd834bf0da83f1846}},
  {497, {0x03ce57e50279ca2b, 0xada22cae558c1e16}},
  {496, {0x0410576279d1111c, 0x05cf1d7536222778}},
  {494, {0x0494bccbe3460fa6, 0xb8086d9ea6ea11df}},
  {492, {0x0519abb50b78fa63, 0x229080b5ec826e4b}},
  {490, {0x059f253cb52ed610, 0x413e6505e603617d}},
  {488, {0x06252a8527ecd0cd, 0x45f4bb30511e62a0}},
  {486, {0x06abbcb43ec43f06, 0x8d4eed0b82b722f7}},
  {485, {0x06ef3aff1a3d080f, 0x2e79d07ab7b91b1c}},
  {483, {0x0776a2b719fb9394, 0xe6c986f44c54c763}},
  {481, {0x07fe9a446ae4c023, 0x260e06a3d1136458}},
  {479, {0x088722d9e574184b, 0x6bdae5cdb2f43699}},
  {477, {0x09103dae3c2a4ec6, 0x7e0863df62ab5672}},
  {476, {0x09550252238bd245, 0xd458e5a0b811c597}},
  {474, {0x09defad3e8f73217, 0xa976d3b5b45f6ca1}},
  {472, {0x0a6988ae903f562e, 0xd3e858f08597b3a7}},
  {471, {0x0aaf08028701c1d7, 0x40c53c72e7c91070}},
  {469, {0x0b3a78449b2d3ccc, 0xa64e9980e04876c5}},
  {467, {0x0bc681131ec169b5, 0x794b69fb70ff9232}},
  {466, {0x0c0cbf17a071f80d, 0xcf96ffdf76a147cd}},
  {464, {0x0c99af2eaca4c457, 0x0eaf51f66692844c}},
  {462, {0x0d273b2058de1bd4, 0x946bbf837b4d320c}},
  {461, {0x0d6e3bf72d754626, 0xfb1e737dccb11712}},
  {459, {0x0dfcb43b4fe50863, 0x236090a0c7397159}},
  {457, {0x0e8bcbc410c9b219, 0xdaf7df76ad29e5b6}},
  {456, {0x0ed393b1c2235128, 0x03f4e2e660317d56}},
  {454, {0x0f639cc185088fe5, 0xd4066e87f2c0f734}},
  {453, {0x0fabde3ec802ed4d, 0x93d51609b63b9179}},
  {451, {0x103cdc0a51ec0d4e, 0x78b4fe2df4402923}},
  {450, {0x108598b59e3a0688, 0xa3fd9bf503372c13}},
  {448, {0x11178e8227e47bde, 0x338b41fc72de81e4}},
  {447, {0x1160c8024b27b0b4, 0xaa40278f5015a113}},
  {445, {0x11f3b925f25d4116, 0x2c9ef939ac5cc738}},
  {444, {0x123d712a49c201a4, 0x71fa7beb8a5acfcf}},
  {442, {0x12d1610c868139d6, 0xccb81b4a0d411091}},
  {441, {0x131b994d3a4f84c7, 0x71d28407e66df919}},
  {439, {0x13b08b6757f2a90b, 0x86b66f829335ebb3}},
  {438, {0x13fb45a59928cb89, 0xe06572acbea6aa30}},
  {436, {0x14913d8333b560de, 0x553f6d9e1d968237}},
  {435, {0x14dc7b897bc1c79b, 0x60ae1ff0e82e1a55}},
  {433, {0x15737cc9018cdd53, 0xd35c43fb0e371a50}},
  {432, {0x15bf406b543db1fb, 0x8292ecfc82062da6}},
  {430, {0x16574ebe8c1339f1, 0x658785cef2095f4f}},
  {429, {0x16a399dabbd38365, 0x8ccaf52cd07c7d06}},
  {428, {0x16f0128b756abb9c, 0x8698f787a64ea1fc}},
  {426, {0x17898d85444c733d, 0xf1edd79f6402d487}},
  {425, {0x17d6903caf5acfe5, 0x3a0f3f8a47b97a75}},
  {423, {0x1871213750e99475, 0xa17cd7ba8a7f96a9}},
  {422, {0x18beafeb38fe8c2a, 0xb5516d32f48057e6}},
  {421, {0x190c6db9fcbcd941, 0x511ce506b66525aa}},
  {419, {0x19a8778debaa387d, 0x1f7f61c7e1fa460f}},
  {418, {0x19f6c40708966413, 0x5a19605e67ef382d}},
  {417, {0x1a454082e6ab053b, 0xe40fb8b8698c8c2e}},
  {415, {0x1ae2ca6f672bd46a, 0xd72a7aa8222767c6}},
  {414, {0x1b31d8575bce3ca7, 0x2b1531e55acb7dd3}},
  {413, {0x1b811730b823d20d, 0x07739aecf876358a}},
  {412, {0x1bd087383bd8ad0e, 0xe9aafb528b6ba155}},
  {410, {0x1c6ffbc6f00f709c, 0x69d34ea16d6d0f04}},
  {409, {0x1cc000c9db3c5254, 0xf4550a00e53ba39a}},
  {408, {0x1d1037f2655e7b58, 0x18a49091c6887c08}},
  {406, {0x1db13db0d4894035, 0x423a93f2d971062f}},
  {405, {0x1e020cc6235ab53f, 0xd491baf703a1c3af}},
  {404, {0x1e530effe7101212, 0x276041f430419292}},
  {403, {0x1ea4449f04aaf48b, 0x31b9951afe2ff455}},
  {401, {0x1f474b134df228db, 0x071042512aa534df}},
  {400, {0x1f991c6cb3b3797d, 0x99419be6028636c2}},
  {399, {0x1feb2233ea07cd06, 0x378024e2d30fff3a}},
  {398, {0x203d5cac4d8d21ee, 0x7d6f42d6cd1e757d}},
  {397, {0x208fcc19bd076f7c, 0x434e5fcf1a212e2b}},
  {395, {0x21354ae5cd8da850, 0xf0b9a1a1354a0d59}},
  {394, {0x21885acec2c5c622, 0xc58f3aba23dc83c7}},
  {393, {0x21dba0c16f01019b, 0x52d8435f53dd349b}},
  {392, {0x222f1d044fc8f7bc, 0x671683f8e5bd03c7}},
  {391, {0x2282cfde6cef0603, 0xc126d57a9f4dcc36}},
  {390, {0x22d6b99759f6e6b3, 0x7de945a049a962e6}},
  {388, {0x237f32c6b4d729bb, 0x5451ef6db772bd67}},
  {387, {0x23d3c2cf1133e8a8, 0x961ba4d0f273f6eb}},
  {386, {0x24288ada1d71a87d, 0xeba46bae9827221e}},
  {385, {0x247d8b323d74920d, 0xdbae8d6efc37d2c5}},
  {384, {0x24d2c42269b724f0, 0x77d6eced81553854}},
  {383, {0x252835f630d6f79e, 0xa4678ebaa2fff2b2}},
  {382, {0x257de0f9b926a73e, 0x9294013cfbc18cc5}},
  {380, {0x2629e3c3a6b9c761, 0x4b37b0d1e11c1e0e}},
  {379, {0x26803c255d9741c6, 0x5548eb71727f355f}},
  {378, {0x26d6ceed7c222dd9, 0xb61e2ef8f4e4af89}},
  {377, {0x272d9c6b377ea7c6, 0x3a99c99c2ea05129}},
  {376, {0x2784a4ee6663076a, 0x96c0d7ab89cea158}},
  {375, {0x27dbe8c782d07cc1, 0xeb4069e08421cccb}},
  {374, {0x28336847abd18e43, 0x6ec90e09ce4636df}},
  {373, {0x288b23c0a73e916a, 0x76d6dc2782da79dd}},
  {372, {0x28e31b84e388360c, 0x7da60a62b7775fcd}},
  {371, {0x293b4fe779883d99, 0xa6d7a5ccd4d8e304}},
  {370, {0x2993c13c2e5877dd, 0xb93d49d70b457088}},
  {369, {0x29ec6fd775301f53, 0x9a676da36dd7a6a0}},
  {368, {0x2a455c0e7147af9c, 0x205931d65a1a8882}},
  {367, {0x2a9e8636f7c3512a, 0x9812212a375db423}},
  {366, {0x2af7eea791a3f5bd, 0xbdcba81dd2739af5}},
  {365, {0x2b5195b77dbf41c3, 0x27a840983f914ae9}},
  {364, {0x2bab7bbeb2be5f4d, 0x5f75b9a23aec4ec1}},
  {363, {0x2c05a115e123d7d2, 0x2edbe7ec9181a355}},
  {362, {0x2c60061675589277, 0x0633947ffe651e73}},
  {361, {0x2cbaab1a99c01544, 0xfd2dc5bdbfb2055b}},
  {360, {0x2d15907d38d42834, 0xc9d5bae802f0ce5e}},
  {359, {0x2d70b699ff47f99d, 0x434dc940d3de9c2c}},
  {358, {0x2dcc1dcd5e32e42c, 0xaf8445b0d19afadb}},
  {357, {0x2e27c6748d42f736, 0x4c2fd28e3966fdec}},
  {356, {0x2e83b0ed8cf762c2, 0x5277182cac166983}},
  {355, {0x2edfdd9728e2e977, 0x3930a58ae4ed753f}},
  {354, {0x2f3c4cd0f9f67b1f, 0x4bbf45de06ecebfb}},
  {353, {0x2f98fefb68d41b3d, 0xe3fee191e16935a6}},
  {352, {0x2ff5f477b02a37db, 0xcdfb6a658912f32c}},
  {351, {0x30532da7df17956a, 0xae7d64a24a13fa82}},
  {350, {0x30b0aaeedb97f55b, 0xccccdde27564b8a6}},
  {349, {0x310e6cb064f99dc7, 0x78200eda4e6058b9}},
  {348, {0x316c7351165be947, 0x86863ee3e7e7bca0}},
  {347, {0x31cabf36693706f1, 0x3b1bb1dd7fe01d14}},
  {346, {0x322950c6b7ed1329, 0x5a2339f069d78d07}},
  {345, {0x328828694064b2e0, 0x7257ffd0dbb61e8c}},
  {344, {0x32e7468626ad5b9d, 0x8b5fa4c1f1c3019a}},
  {344, {0x32e7468626ad5b9d, 0x8b5fa4c1f1c3019a}},
  {343, {0x3346ab8677ad739a, 0x9aa1c5f5589b85ab}},
  {342, {0x33a657d42bda7618, 0x7bcbcfd3e186b5aa}},
  {341, {0x34064bda29fb48f7, 0xd3ca87dabf351aa4}},
  {340, {0x3466880449f4f191, 0x5fe75e7d47731cc0}},
  {339, {0x34c70cbf57a1d7ba, 0xe3eeaa2e5a2e6173}},
  {338, {0x3527da7915b3c6de, 0x57d4ef4b901b99ba}},
  {337, {0x3588f1a040a0de07, 0x466452a577c498be}},
  {337, {0x3588f1a040a0de07, 0x466452a577c498be}},
  {336, {0x35ea52a4919ba0ce, 0xab622ee9f433ba38}},
  {335, {0x364bfdf6c1965c18, 0x31dd125d6fa9cdee}},
  {334, {0x36adf4088c5212a4, 0xa5b083329bbf8ab1}},
  {333, {0x3710354cb3792694, 0xe9d168d90bb00824}},
  {332, {0x3772c23701c5f616, 0xfd02999b21e10a11}},
  {331, {0x37d59b3c4e35a29b, 0xb6e1e6d444f93b25}},
  {331, {0x37d59b3c4e35a29b, 0xb6e1e6d444f93b25}},
  {330, {0x3838c0d27f473b20, 0x1ffa38600aae8935}},
  {329, {0x389c33708e478348, 0xca4c19a7fcad233b}},
  {328, {0x38fff38e8aa99248, 0x8fab6d946d26b14f}},
  {327, {0x396401a59d6c85ce, 0xcd165a8b9eebba8b}},
  {326, {0x39c85e300c8e8683, 0xcc138594f9c7665d}},
  {326, {0x39c85e300c8e8683, 0xcc138594f9c7665d}},
  {325, {0x3a2d09a93e8d5cec, 0xc52c138bca94039f}},
  {324, {0x3a92048dbdf4d6eb, 0xfa69d9ea035b65fa}},
  {323, {0x3af74f5b3cfb3f75, 0x11dd73692609040d}},
  {322, {0x3b5cea90992c2b7a, 0x53e473d2ccf90a66}},
  {322, {0x3b5cea90992c2b7a, 0x53e473d2ccf90a66}},
  {321, {0x3bc2d6addf21e08c, 0xfe6fe47527a3da50}},
  {320, {0x3c2914344e4d9b29, 0xbf19bad9023fd90d}},
  {319, {0x3c8fa3a65ccefc32, 0xdcaabc5befa57778}},
  {319, {0x3c8fa3a65ccefc32, 0xdcaabc5befa57778}},
  {318, {0x3cf68587bb5ae6ab, 0xeb2350bde34f9975}},
  {317, {0x3d5dba5d59321867, 0x5af269647b783d89}},
  {316, {0x3dc542ad6827c9fd, 0x1691c0943503afa4}},
  {315, {0x3e2d1eff60b8a412, 0xfd60fce475cf5042}},
  {315, {0x3e2d1eff60b8a412, 0xfd60fce475cf5042}},
  {314, {0x3e954fdc063259bc, 0xade02951686d5374}},
  {313, {0x3efdd5cd6aec3980, 0x0d655dcb09c8e71b}},
  {312, {0x3f66b15ef491085f, 0xa3c1649349630531}},
  {312, {0x3f66b15ef491085f, 0xa3c1649349630531}},
  {311, {0x3fcfe31d607a7c2b, 0x8c5320619fb9433e}},
  {310, {0x40396b96c81eac45, 0xc4e8d84e38620085}},
  {309, {0x40a34b5aa58fd1ff, 0x6181e8400cc0d9aa}},
  {309, {0x40a34b5aa58fd1ff, 0x6181e8400cc0d9aa}},
  {308, {0x410d82f9d80eb3ba, 0x0186ac61fbf17510}},
  {307, {0x41781306a8b0180c, 0x31729f1c9bb0014c}},
  {307, {0x41781306a8b0180c, 0x31729f1c9bb0014c}},
  {306, {0x41e2fc14cf15a048, 0x907b7d7f47ddb45c}},
  {305, {0x424e3eb9763a6bf7, 0x050e7609535e3bad}},
  {304, {0x42b9db8b4153e90d, 0x710fcfc4e0d5c059}},
  {304, {0x42b9db8b4153e90d, 0x710fcfc4e0d5c059}},
  {303, {0x4325d32250c73702, 0x9f372ee1b196cae7}},
  {302, {0x4392261847338533, 0x00f002e836dfd47c}},
  {302, {0x4392261847338533, 0x00f002e836dfd47c}},
  {301, {0x43fed5084e91d77b, 0xbeeae6be64a1837e}},
  {300, {0x446be08f1d6a9e6e, 0x111888d383db6f16}},
  {300, {0x446be08f1d6a9e6e, 0x111888d383db6f16}},
  {299, {0x44d9494afc21930b, 0x4c43a97c2228555f}},
  {298, {0x45470fdbca58489a, 0x175b146dd0b9e417}},
  {298, {0x45470fdbca58489a, 0x175b146dd0b9e417}},
  {297, {0x45b534e30467e9d7, 0x508e57620b1920d1}},
  {296, {0x4623b903c8f29989, 0xdf1568ca0aff12d3}},
  {296, {0x4623b903c8f29989, 0xdf1568ca0aff12d3}},
  {295, {0x46929ce2de8cf158, 0x930213c987d78cb3}},
  {294, {0x4701e126b9801cac, 0xdeed70e667123c1c}},
  {294, {0x4701e126b9801cac, 0xdeed70e667123c1c}},
  {293, {0x4771867781a5106d, 0x42ece0e205dc9c8e}},
  {292, {0x47e18d7f1859636f, 0x4d805f8b3f4aed33}},
  {292, {0x47e18d7f1859636f, 0x4d805f8b3f4aed33}},
  {291, {0x4851f6e91e8e4eab, 0xcc28dc5b38c7f5bb}},
  {290, {0x48c2c362faf25f80, 0xcdc90ccf68d25d58}},
  {290, {0x48c2c362faf25f80, 0xcdc90ccf68d25d58}},
  {289, {0x4933f39be03669a5, 0x268d21148c6002bf}},
  {288, {0x49a58844d36e49e0, 0xefadd9db02aa70a9}},
  {288, {0x49a58844d36e49e0, 0xefadd9db02aa70a9}},
  {287, {0x4a178210b28e0e26, 0xc336af90e0053332}},
  {286, {0x4a89e1b43b041b4a, 0xf9e5e20b5120c009}},
  {286, {0x4a89e1b43b041b4a, 0xf9e5e20b5120c009}},
  {285, {0x4afca7e61070ec51, 0xc30e9dbf62715663}},
  {285, {0x4afca7e61070ec51, 0xc30e9dbf62715663}},
  {284, {0x4b6fd55ec37d0b23, 0x5f08c47de4a7178a}},
  {283, {0x4be36ad8d8cde667, 0xee8ff5e45087970d}},
  {283, {0x4be36ad8d8cde667, 0xee8ff5e45087970d}},
  {282, {0x4c576910d01a2c5b, 0x0e97c4990b23d9ac}},
  {282, {0x4c576910d01a2c5b, 0x0e97c4990b23d9ac}},
  {281, {0x4ccbd0c52b5e5693, 0xc2b1757e845aaacd}},
  {280, {0x4d40a2b676321707, 0xf2a4fcd5751e5af0}},
  {280, {0x4d40a2b676321707, 0xf2a4fcd5751e5af0}},
  {279, {0x4db5dfa74d3f5afc, 0xf57cf75038cc9821}},
  {279, {0x4db5dfa74d3f5afc, 0xf57cf75038cc9821}},
  {278, {0x4e2b885c65db9d21, 0x512aa596ea30cf32}},
  {277, {0x4ea19d9c95c444b8, 0x07a246726b304ccb}},
  {277, {0x4ea19d9c95c444b8, 0x07a246726b304ccb}},
  {276, {0x4f182030dafed48c, 0x98301ec3db6fc0d7}},
  {276, {0x4f182030dafed48c, 0x98301ec3db6fc0d7}},
  {275, {0x4f8f10e463ddb159, 0x673d064b8b9929ee}},
  {274, {0x50067084972a4c61, 0xb3c3ce2d18668921}},
  {274, {0x50067084972a4c61, 0xb3c3ce2d18668921}},
  {273, {0x507e3fe11c75843d, 0xd74ca68fbc418715}},
  {273, {0x507e3fe11c75843d, 0xd74ca68fbc418715}},
  {272, {0x50f67fcbe48f133d, 0x85bf7d70472cbf0b}},
  {272, {0x50f67fcbe48f133d, 0x85bf7d70472cbf0b}},
  {271, {0x516f31193224e851, 0x6c008d3602a7b41c}},
  {271, {0x516f31193224e851, 0x6c008d3602a7b41c}},
  {270, {0x51e8549fa28b4d25, 0x41aca7d5844606b2}},
  {269, {0x5261eb3836aec1f6, 0x8ae35979f607e2db}},
  {269, {0x5261eb3836aec1f6, 0x8ae35979f607e2db}},
  {268, {0x52dbf5be5c307dc4, 0x57b531506f637039}},
  {268, {0x52dbf5be5c307dc4, 0x57b531506f637039}},
  {267, {0x5356750ff6ae87b2, 0xca4e051a2d6ba1d7}},
  {267, {0x5356750ff6ae87b2, 0xca4e051a2d6ba1d7}},
  {266, {0x53d16a0d693864eb, 0xa49b11c153b4423d}},
  {266, {0x53d16a0d693864eb, 0xa49b11c153b4423d}},
  {265, {0x544cd5999ff15ce5, 0x32661ea9643a3a2d}},
  {265, {0x544cd5999ff15ce5, 0x32661ea9643a3a2d}},
  {264, {0x54c8b89a19e15ccc, 0x45d257530a682b80}},
  {263, {0x554513f6f2f589d6, 0x6a6522e0f03cb818}},
  {263, {0x554513f6f2f589d6, 0x6a6522e0f03cb818}},
  {262, {0x55c1e89aee319980, 0xbff3303dd481779e}},
  {262, {0x55c1e89aee319980, 0xbff3303dd481779e}},
  {261, {0x563f377380130e37, 0xfe5d2bd1693cf4f4}},
  {261, {0x563f377380130e37, 0xfe5d2bd1693cf4f4}},
  {260, {0x56bd0170d9277e98, 0xeb04327eca4da5ea}},
  {260, {0x56bd0170d9277e98, 0xeb04327eca4da5ea}},
  {259, {0x573b4785f0d71568, 0x12a0aac67ddd94b6}},
  {259, {0x573b4785f0d71568, 0x12a0aac67ddd94b6}},
  {258, {0x57ba0aa89064808e, 0x033691af731839ee}},
  {258, {0x57ba0aa89064808e, 0x033691af731839ee}},
  {257, {0x58394bd15e238dd4, 0xbcd02c7194c44d7d}},
  {257, {0x58394bd15e238dd4, 0xbcd02c7194c44d7d}},
  {256, {0x58b90bfbe8e7bcd5, 0xe4f1d9cc01f97b58}},
};

//! 2^(j/128) 2^126.
constexpr Fixed kExp[128] = {
  {0x4000000000000000, 0x0000000000000000},
  {0x4058f6a7ecccd5b6, 0x1299ab8cdb737e90},
  {0x40b268f9de0183b9, 0xbdf2b293de8a6f7a},
  {0x410c57a1b9fe12f5, 0xce3e6883691f9bb4},
  {0x4166c34c5615d0eb, 0x9f1523ada3290600},
  {0x41c1aca777db771b, 0x7100ea761ec9fb42},
  {0x421d1461d66f2023, 0x0d7c976509fe8ac1},
  {0x4278fb2b1bce0d14, 0x87818316135add2f},
  {0x42d561b3e6243d8a, 0x62e4adc610aa60d9},
  {0x433248adc91fdd01, 0xedc16e24f717a2ab},
  {0x438fb0cb4f468808, 0x1d0b93e2bda954ab},
  {0x43ed9abffb4c6bc8, 0xc824776285099454},
  {0x444c0740496d4293, 0xaefc6bb64c633ab1},
  {0x44aaf701b0c72fee, 0x4aeb4c935a38bdca},
  {0x450a6abaa4b77ecd, 0x040650ec961b4061},
  {0x456a632296394492, 0x0355cf75584efe4b},
  {0x45cae0f1f545eb73, 0x7df23143ac529e48},
  {0x462be4e23237a6ee, 0xfdc2e68f0941725f},
  {0x468d6fadbf2dd4f2, 0xda63da4b4720d69b},
  {0x46ef821011734e6a, 0xc79cad109f8d7e6b},
  {0x47521cc5a2e6a9e0, 0x16e00a2643c1ea63},
  {0x47b5408bf36472e2, 0x067fd84487479413},
  {0x4818ee218a3358ee, 0x3bac0a5424a743f1},
  {0x487d2645f7725895, 0x4bf4a4a52f6d2d88},
  {0x48e1e9b9d588e19b, 0x07eb6c70572d64ec},
  {0x4947393eca98fcd6, 0x0aadf7a7a52046a7},
  {0x49ad159789f37495, 0xe99cca074ec92774},
  {0x4a137f87d58e025b, 0x3c573c0f28259ff7},
  {0x4a7a77d47f7b84b0, 0x97457d6892a8ef2a},
  {0x4ae1ff436b663ff7, 0x7a9194e3f2ae2111},
  {0x4b4a169b900c2d00, 0x24754db41d4e1162},
  {0x4bb2bea4f8bd5847, 0x283d17548e0cebd8},
  {0x4c1bf828c6dc54b7, 0xa356918c17217b7b},
  {0x4c85c3f13360c4d4, 0xe73c70c023e1b779},
  {0x4cf022c9905bfd32, 0x721843659a5afe57},
  {0x4d5b157e4a7fc325, 0x188d1d8dcebce35b},
  {0x4dc69cdceaa72a9c, 0x51540bd151e61f90},
  {0x4e32b9b417619616, 0xa72c366fb43214ef},
  {0x4e9f6cd3967fdba8, 0x6f24a6782874cd86},
  {0x4f0cb70c4ea39210, 0x007c8a2d63cddd78},
  {0x4f7a993048d088d6, 0xd0488f84f5dcfee9},
  {0x4fe91412b2006e82, 0xfdc06a9060cbee30},
  {0x50582887dcb8a7e1, 0x0c96e3cf6d87ecd5},
  {0x50c7d76542a25b71, 0xc110e504333b2079},
  {0x513821818624b40c, 0x4dbd0277c067ef54},
  {0x51a907b474015dc9, 0x44bd1648a765f7d0},
  {0x521a8ad704f3404f, 0x068eda418bc0f0f7},
  {0x528cabc35f4f799c, 0xb62f3d1be5619187},
  {0x52ff6b54d8a89c75, 0x0e5ebfb10b88380e},
  {0x5372ca67f774358e, 0xcdbbc6a78331212d},
  {0x53e6c9da74b29ab4, 0xcf62da6a81cfb958},
  {0x545b6a8b3d990704, 0x4bd4b2136088643a},
  {0x54d0ad5a753e077c, 0x2a0f12761a98fd3a},
  {0x5546932976483b14, 0xbb188090d3299c99},
  {0x55bd1cdad49f699b, 0xb2c011d93acf003d},
  {0x56344b525f1ff494, 0xaf0adcd0ef3cbb25},
  {0x56ac1f752150a563, 0x24c054647acd1762},
  {0x57249a29651adc07, 0x12c6e05a61a880f6},
  {0x579dbc56b48521ba, 0x6f93080e65d9a819},
  {0x581786e5db7022c1, 0xdbd64a921b8ecd3b},
  {0x5891fac0e95612c7, 0xc3e81bf4b690aec7},
  {0x590d18d3330c7f1d, 0xbe1c5313b6693904},
  {0x5988e20954889244, 0x9f678a6e3cc528ce},
  {0x5a05575132a5cc20, 0x715c89ee7cc9c1b0},
  {0x5a827999fcef3242, 0x2cbec4d9baa55f50},
  {0x5b0049d42f6afbb5, 0xdaa66003d3ccff7b},
  {0x5b7ec8f19468bbc8, 0x838b2f86eeaa0d2d},
  {0x5bfdf7e546520f3e, 0x1f86d3cf884effe7},
  {0x5c7dd7a3b17dcf74, 0x8dc3cbbc2b35b2d1},
  {0x5cfe69229605cef5, 0x726939a2ac460ab9},
  {0x5d7fad59099f22fd, 0xba6a8ce922c9c1c6},
  {0x5e01a53f7974fd86, 0x6b80a02162caecaf},
  {0x5e8451cfac061b5f, 0x54408fdb3687d7bd},
  {0x5f07b404c304c9f1, 0x24cd1164dd58acb7},
  {0x5f8bccdb3d398841, 0x740ae855e5f85c28},
  {0x60109d50f86846d8, 0x3799d9268d53a9c2},
  {0x6096266533384a2b, 0x3e22beacd28043db},
  {0x611c69188f1eb339, 0x4bdae5f190254dc4},
  {0x61a3666d124bb203, 0x907642b0945c1d21},
  {0x622b1f66299a6599, 0x4c2f37cb53a7584a},
  {0x62b39508aa836d6e, 0x9f156864b26ecf9c},
  {0x633cc85ad5122fbc, 0xaa8734587157612a},
  {0x63c6ba6455dcd8ae, 0x609d171cbb6013bf},
  {0x64516c2e47ff1622, 0x986d1a7dadc38071},
  {0x64dcdec3371793d1, 0x4070fc950288b4bf},
  {0x6569132f21483ba6, 0xd20da5683f1bdf1f},
  {0x65f60a7f79393e2e, 0x7a483e47a2f5fb6e},
  {0x6683c5c3281ee6e8, 0xc426e3119cdefac6},
  {0x6712460a8fc24071, 0xf11ac1c7caf96377},
  {0x67a18c678c8c8c60, 0x9329e39931b8043e},
  {0x683199ed779592ca, 0x6b6a2e32acd26a81},
  {0x68c26fb128b4cd63, 0x05c7ddc36ab551ff},
  {0x69540ec8f895722d, 0x0912472be1ef2014},
  {0x69e6784cc2cd61bc, 0xb7ecac563c6a61e6},
  {0x6a79ad55e7f6fd0f, 0xac90ef7fd313162d},
  {0x6b0daeff4fcde703, 0x6e59a8c4997f1cf9},
  {0x6ba27e656b4eb57a, 0x1cd345dcc8169fef},
  {0x6c381ca636d99642, 0x10ab37f1bdb28397},
  {0x6cce8ae13c57ebda, 0xff439ef651f095d6},
  {0x6d65ca379564e638, 0xe204445921cf1c5c},
  {0x6dfddbcbed791baa, 0x9ec206ad4f14d532},
  {0x6e96c0c284192610, 0x32cf1abd6d1fca5d},
  {0x6f307a412f074891, 0xee83d16cf423342d},
  {0x6fcb096f5c782210, 0x235c094638d127e8},
  {0x70666f76154a7088, 0x832c4a8246e999e5},
  {0x7102ad7fff41e9b4, 0x537e083c60a294da},
  {0x719fc4b95f452d28, 0x84dff483cacc0776},
  {0x723db6501b9ed446, 0xb2f122017110b76d},
  {0x72dc8373be41a454, 0x0f2f47a5276dd876},
  {0x737c2d55770fe711, 0x3e2563eb146f9458},
  {0x741cb5281e25ee34, 0x3c8bc868563863ef},
  {0x74be1c203627c62b, 0x7848e627a88096d3},
  {0x75606373ee921c97, 0x6816bad9b8372a7d},
  {0x76038c5b260e5eee, 0x13e74122017e12fb},
  {0x76a7980f6cca15c2, 0x300696db5325fd89},
  {0x774c87cc06d1812d, 0xa5778f018c28e4c8},
  {0x77f25ccdee6d7ae5, 0xa32b0e7b4a46dc89},
  {0x78991853d684a284, 0x9d87e85eb69919fa},
  {0x7940bb9e2cffd89c, 0xf44c054e647a3d26},
  {0x79e947ef1d320d2d, 0x522ca0c8de19d62a},
  {0x7a92be8a92436616, 0x3dce863d76cc07e2},
  {0x7b3d20b6399fc236, 0xc0c4bee5273bd188},
  {0x7be86fb985689ddc, 0x7f486a4b6b07db75},
  {0x7c94acddaeea5d3a, 0x1a5bf0d8e43531ab},
  {0x7d41d96db915019d, 0x3e12dd8a18aebfe6},
  {0x7deff6b672f84e24, 0x4ed2ff9caf657174},
  {0x7e9f06067a4360ba, 0x429f9d2c98f07702},
  {0x7f4f08ae3dc7c425, 0xd6e92ccaf3ce9785},
};

//! a b / 2^127 for |a|, |b| < 2^127, within 3 of the exact value (the product of the low
//! halves only reaches the bits dropped).
inline i128 mulFix(i128 a, i128 b) {
  // The product is formed from magnitudes and the sign put back at the end, so the dropped bits
  // are cut toward zero for either sign and mulFix(-a, b) equals -mulFix(a, b).
  const bool lNegative = (a < 0) != (b < 0);
  // The cast comes before the negation so that the negation is done modulo 2^128 in unsigned
  // arithmetic and cannot overflow.
  const u128 ua = a < 0 ? -static_cast<u128>(a) : static_cast<u128>(a);
  const u128 ub = b < 0 ? -static_cast<u128>(b) : static_cast<u128>(b);
  const u64 a0 = static_cast<u64>(ua), a1 = static_cast<u64>(ua >> 64);
  const u64 b0 = static_cast<u64>(ub), b1 = static_cast<u64>(ub >> 64);
  // With a = a1 2^64 + a0, dividing by 2^127 turns the high product into 2 a1 b1 and each cross
  // product into a shift right by 63. Both a1 and b1 are below 2^63, so the doubled term cannot
  // overflow. For 0.5 times 0.5, a1 = b1 = 2^62 and the sum is 2^125, which is 0.25 at this scale.
  const u128 p = ((u128(a1) * b1) << 1) + ((u128(a1) * b0) >> 63) + ((u128(a0) * b1) >> 63);
  return lNegative ? -static_cast<i128>(p) : static_cast<i128>(p);
}

//! A fixed-point value below 2^127 in magnitude from a double below 1/8 (the tails of the
//! series, whose bits beyond 2^-62 lie far below the result's last bit).
inline i128 fixOfDouble(double d) { return static_cast<i128>(static_cast<long long>(d * 0x1p62)) << 65; }

//! The leading 63 bits of a fixed-point value as a double (for the tails of the series).
inline double doubleOfFix(i128 v) { return static_cast<double>(static_cast<long long>(v >> 64)) * 0x1p-63; }

// Index of the highest set bit, counted from 0: topBit(1) is 0 and topBit(2^64) is 64. The
// argument must not be zero, because __builtin_clzll(0) is undefined; quadOfFix returns early for
// zero and roundedBits demands a nonzero value.
inline int topBit(u128 a) {
  const u64 hi = static_cast<u64>(a >> 64);
  return hi ? 127 - __builtin_clzll(hi) : 63 - __builtin_clzll(static_cast<u64>(a));
}

//! (top 2^128 + low) 2^scale (not zero, top < 2^63) rounded to nearest as the bits of a
//! binary128 of the given sign; the biased exponent, which may fall outside the normal range, in e.
inline u128 roundedBits(u128 sign, u64 top, u128 low, int scale, int& e) {
  // Position of the leading bit in the 192-bit number. Bit 0 of top is bit 128 of the whole, so
  // top = 1 has 63 leading zeros and gives 191 - 63 = 128.
  const int p = top ? 191 - __builtin_clzll(top) : topBit(low);
  // A binary128 significand has 113 bits, bits 0 to 112, so sh is the number of bits that must be
  // dropped. As top is below 2^63, p is at most 190 and sh at most 78.
  const int sh = p - 112;
  u128 m;
  bool lUp = false;
  if (sh <= 0) {
    // The value has 113 bits or fewer, top is zero, and the shift only aligns the leading bit to
    // bit 112, so nothing is rounded.
    m = low << -sh;
  } else {
    // Bits of top move down into the places vacated by low. The leading bit lands exactly on bit
    // 112, so the two parts never overlap and m has 113 bits.
    m = (low >> sh) | (sh < 128 ? u128(top) << (128 - sh) : 0);
    const u128 half = u128(1) << (sh - 1);
    // The dropped bits all come from low, since sh stays below 128.
    const u128 rest = low & ((half << 1) - 1);
    // Ties go to the even significand. With sh = 2 the half is 2: dropped bits 11 round up, 01
    // round down, and 10 rounds up only when m is odd.
    lUp = rest > half || (rest == half && (m & 1));
  }
  // The leading bit is worth 2^(p + scale), and 16383 is the exponent bias. A value of 2^126 with
  // scale -126 gives e = 16383, the exponent of 1.0.
  e = 16383 + p + scale;
  // Rounding up a significand of 113 one bits carries to 2^113. Halving it loses nothing, as the
  // low bit is then zero, and the exponent takes the factor of two.
  if (lUp && ((++m) >> 113)) {
    m >>= 1;
    ++e;
  }
  // The mask keeps a bad exponent from spilling into the sign but also hides it, so the returned
  // bits mean something only if e lies in 1 to 0x7ffe. A caller that cannot rule out other values
  // must test e first. kFrac removes the leading bit, which the format leaves implicit.
  return sign | (u128(static_cast<unsigned>(e) & 0x7fffu) << 112) | (m & kFrac);
}

//! v 2^scale (|v| < 2^127) as a binary128, truncated beyond 113 bits.
inline real16 quadOfFix(i128 v, int scale) {
  // Zero has no leading bit for topBit to find and no normalized form, so it is answered directly
  // as +0.
  if (v == 0) return FromBits(0);
  const u128 a = v < 0 ? -static_cast<u128>(v) : static_cast<u128>(v);
  const int p = topBit(a);
  // Up to 113 bits the conversion is exact; only a longer value loses its low bits. log depends on
  // this, because its D is below 2^113 in magnitude and must come through unchanged.
  const u128 m = p <= 112 ? a << (112 - p) : a >> (p - 112);
  // The exponent is not checked here. The scales in use, -121 and -127, keep it far inside the
  // normal range for any nonzero v.
  return FromBits((v < 0 ? kSign : 0) | (u128(static_cast<unsigned>(16383 + p + scale)) << 112) | (m & kFrac));
}

//! (-1)^(n+1) / n 2^127: log(1 + t) = t + t (c2 t + c3 t^2 + ...).
struct LogCoefficients {
  // Indexed by n, with the same coefficient kept in both forms: log reads d for n = 17 down to 11
  // and c for n = 10 down to 2. Slots 0 and 1 stay zero, since the leading term t is added
  // separately.
  i128 c[18] = {};
  double d[18] = {};
  constexpr LogCoefficients() {
    for (int n = 2; n <= 17; ++n) {
      // Division truncates, so each magnitude is low by less than one unit of 2^-127. Even n is
      // negative: c[2] is -2^126, that is -1/2, and c[3] is +1/3.
      const i128 v = static_cast<i128>((u128(1) << 127) / static_cast<u128>(n));
      c[n] = n % 2 ? v : -v;
      d[n] = n % 2 ? 1.0 / n : -1.0 / n;
    }
  }
};
constexpr LogCoefficients kLogC;

//! 1 / (i + 2)! 2^127: exp(r) - 1 = r + r^2 (f0 + f1 r + ...).
struct ExpCoefficients {
  // Slot i belongs to the power r^(i+2). exp reads d for i = 9 down to 5 and f for i = 4 down to
  // 0.
  i128 f[10] = {};
  double d[10] = {};
  constexpr ExpCoefficients() {
    // Holds (i + 2)! at the top of each pass: 2 for i = 0, then 2 times 3 = 6 for i = 1, up to 11!
    // for i = 9. Starting at 2 also keeps f[0] at 2^126; a value of 1 would give 2^127, which does
    // not fit a signed 128-bit integer.
    u128 fact = 2;
    for (int i = 0; i <= 9; ++i) {
      f[i] = static_cast<i128>((u128(1) << 127) / fact);
      d[i] = 1.0 / static_cast<double>(fact);
      fact *= static_cast<u128>(i + 3);
    }
  }
};
constexpr ExpCoefficients kExpC;

} // namespace

// Splits x into 2^k m, takes log(1/r) from kLog and the small remainder log(1 + t) from a series.
// For x = 1.5, k = 0 and the row is 128 with R = 341; m R / 512 is 0.9990234375, so t = -2^-10,
// and 0.406442 from the table plus log(1 + t) gives 0.405465.
real16 log(real16 x) {
  const u128 b = Bits(x);
  // Being unsigned, e - 1 wraps to a huge number for e = 0, so one comparison catches zero and
  // subnormals as well as the all-ones exponent of infinities and NaNs.
  const unsigned e = BiasedExp(b);
  // Zero, negative, subnormal, infinite and NaN arguments.
  if ((b >> 127) != 0 || e - 1 >= 0x7ffeu) [[unlikely]] return logq(x);
  // x = 2^k m with m in [1, 2); m r = 1 + t exactly: the product of the 113-bit significand and
  // the 9-bit R has 122 bits and |t| < 2^-8, so t = D 2^-121 with |D| < 2^113.
  const int k = static_cast<int>(e) - 16383;
  // The stored fraction with its implicit leading bit restored, that is m 2^112.
  const u128 M = (b & kFrac) | kHidden;
  // Shifting by 104 leaves the leading bit and the top eight fraction bits; the mask drops the
  // leading bit, so j is the row number.
  const unsigned j = static_cast<unsigned>(M >> 104) & 255u;
  const LogEntry& L = kLog[j];
  // M carries 2^112 and R / 512 another 2^9, so 1 is 2^121 at this scale. The product stays below
  // 2^122, and the subtraction is exact even when nearly everything cancels.
  const i128 D = static_cast<i128>(M * L.R) - (i128(1) << 121);
  // Moves from scale 2^121 to 2^127, which is 2^6. As |D| is below 2^113, tFix stays below 2^119.
  const i128 tFix = D * 64;
  // V = log(1 + t) / t - 1; the terms from t^9 on need only double's precision.
  const double td = doubleOfFix(tFix);
  // Horner's rule from the highest power down. The finished tail is close to 1/11, inside the
  // limit of 1/8 that fixOfDouble sets, and it is multiplied by t ten more times before it reaches
  // V, so its rounding falls far below 2^-127.
  double tail = kLogC.d[17];
  for (int n = 16; n >= 11; --n) tail = kLogC.d[n] + td * tail;
  i128 acc = fixOfDouble(tail);
  for (int n = 10; n >= 2; --n) acc = kLogC.c[n] + mulFix(tFix, acc);
  const i128 V = mulFix(tFix, acc);
  // Near 1 (no table value and no power of two) the result is t (1 + V) with t exact: the error
  // stays relative however small t is.
  if ((k == 0 && j == 0) || (k == -1 && j == 255)) {
    // In both cases t is x - 1: the first row has R = 512 and log 0, and in the last row ln 2 from
    // the table would cancel against k = -1. Going through the fixed-point sum would leave only an
    // absolute error bound, and a tiny logarithm would lose its leading digits. For x = 1, D is 0
    // and the result is zero.
    const real16 t = quadOfFix(D, -121);
    return add(t, mul(t, quadOfFix(V, -127)));
  }
  // Elsewhere |log x| > 2^-9 (least just below 1 - 2^-9), so the error of about 2^-125 of the sum
  // is at most 1/16 ulp beside the rounding: k ln2 + log(1/r) + t + t V summed in fixed point to
  // 2^-127, in 192 bits for the multiple of ln 2, and rounded once.
  const u128 logm = static_cast<u128>(static_cast<i128>(L.L.value()) + tFix + mulFix(tFix, V));
  // The magnitude is summed and the sign attached at the end; ak is at most 16383.
  const u64 ak = static_cast<u64>(k < 0 ? -k : k);
  // A 64 by 128 bit product in two parts, worth p1 2^64 + p0. ak is so small that neither part
  // comes near 2^128.
  const u128 p0 = u128(ak) * kLn2.lo, p1 = u128(ak) * kLn2.hi;
  u128 low = (p1 << 64) + p0;
  // An unsigned sum smaller than one of its terms has wrapped, so the comparison is the carry into
  // top.
  u64 top = static_cast<u64>(p1 >> 64) + (low < p0);
  if (k >= 0) {
    // Positive or zero k: both parts of the logarithm have the same sign and add, with the carry
    // found the same way.
    const u128 s = low + logm;
    top += s < low;
    low = s;
  } else {
    // For negative k the magnitude is |k| ln 2 - log m, which is positive because log m is below
    // ln 2. The borrow must be taken before low changes. For x = 0.75, k = -1 and m = 1.5, so
    // 0.693147 - 0.405465 = 0.287682 and the sign makes it negative.
    top -= low < logm;
    low -= logm;
  }
  int eResult;
  // eResult needs no test: here |log x| lies between about 2^-9 and 11357, well inside the normal
  // range.
  return FromBits(roundedBits(k < 0 ? kSign : 0, top, low, -127, eResult));
}

// Writes exp(x) as 2^k 2^(j/128) exp(r): k goes into the exponent, the middle factor comes from
// kExp, and a short series gives exp(r) - 1. For x = 1, n = 185, so k = 1, j = 57 and r is about
// -0.0018143.
real16 exp(real16 x) {
  const u128 b = Bits(x);
  const unsigned e = BiasedExp(b);
  // Used to screen the range and to choose n, while r is computed from x itself, so the bits lost
  // here do not reach the result. A NaN fails both comparisons of the screen, which is why the
  // test is a negated range check.
  const double xd = toDouble(x);
  // |x| below 2^-120 (exp is 1 + x), results near or beyond the normal range, infinities, NaNs.
  if (e < 16383u - 120u || !(xd < 11355.0 && xd > -11355.0)) [[unlikely]] return expq(x);
  // x = (128 k + j) ln2/128 + r, |r| <= ln2/256 (n from double: off by one at most near a half,
  // which leaves |r| just above the bound); x - n kStepHi is exact.
  const double nd = (xd * kStepsPerUnit + 0x1.8p52) - 0x1.8p52;
  // nd is already an integer. Adding 1.5 2^52 moves the value to where doubles are one apart, so
  // the addition rounds to nearest, and the subtraction restores the size. Compiler options that
  // let floating-point sums be reassociated would cancel the two steps and break this.
  const int64 n = static_cast<int64>(nd);
  // The shift rounds toward minus infinity, which matches n & 127 for the table index: n = -1
  // gives k = -1 and j = 127. Division would round toward zero and pair a negative n with the
  // wrong power of two.
  const int k = static_cast<int>(n >> 7);
  // The order matters: the large parts cancel exactly first, and the small correction is
  // subtracted from what is left. Adding the two products together first would round away the low
  // bits that the split constant provides.
  const real16 r = sub(sub(x, mul(fromDouble(nd), kStepHi)), fromDouble(nd * kStepLo));
  // r 2^127 (|r| < 2^-8, so below 2^119).
  const u128 rb = Bits(r);
  // r is its 113-bit significand times 2^(exponent - 16383 - 112); scaling by 2^127 leaves a shift
  // of exponent - 16368. With |r| below 2^-8 the shift is at most 6, so rm cannot overflow.
  const int shift = static_cast<int>(BiasedExp(rb)) - 16368;
  const u128 rm = (rb & kFrac) | kHidden;
  i128 rFix = 0;
  // Shifting out the sign treats +0 and -0 alike. Zero has no implicit leading bit, so rm does not
  // describe it and rFix keeps its zero.
  if ((rb << 1) != 0) {
    // Shifting a 128-bit integer by 128 or more is undefined, so an r too small to reach the last
    // fixed-point bit is set to zero explicitly.
    const u128 ra = shift >= 0 ? rm << shift : (shift > -128 ? rm >> -shift : 0);
    rFix = (rb >> 127) ? -static_cast<i128>(ra) : static_cast<i128>(ra);
  }
  // exp(r) - 1; the terms from r^7 on need only double's precision.
  const double rd = doubleOfFix(rFix);
  // The same scheme as in log: double for the highest powers, then fixed point. The tail is near
  // 1/7! and is still to be multiplied by r seven times.
  double tail = kExpC.d[9];
  for (int i = 8; i >= 5; --i) tail = kExpC.d[i] + rd * tail;
  i128 acc = fixOfDouble(tail);
  for (int i = 4; i >= 0; --i) acc = kExpC.f[i] + mulFix(rFix, acc);
  // r is added outside the products, so the leading term keeps all its bits and the truncation of
  // mulFix touches only the r^2 part.
  const i128 E = rFix + mulFix(rFix, mulFix(rFix, acc));
  // 2^(j/128) (1 + E) 2^126, below 2^127; 2^k into the exponent.
  const i128 T = static_cast<i128>(kExp[static_cast<unsigned>(n & 127)].value());
  // T is added to T E instead of multiplying by 1 + E, because 1 at scale 2^127 is already outside
  // the range of mulFix. With a negative E and j = 0, y can drop just below 2^126; roundedBits
  // finds the leading bit itself and lowers the exponent to suit.
  const u128 y = static_cast<u128>(T + mulFix(T, E));
  int eResult;
  // The product is positive and fits in 128 bits, so sign and top are zero. With y = 2^126 and k =
  // 3 the exponent becomes 16383 + 3, which is 8.
  const u128 bits = roundedBits(0, 0, y, k - 126, eResult);
  // The exponent field is masked in roundedBits, so a subnormal or overflowing result has to be
  // caught here, before the bits are used.
  if (eResult < 1 || eResult > 0x7ffe) [[unlikely]] return expq(x);
  return FromBits(bits);
}

} // namespace QuadArith
