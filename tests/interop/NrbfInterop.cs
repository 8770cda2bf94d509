// The other side of the save-format interop test: .NET's binary formatter
// (mono) writing and reading the game's two record lists. Compiled into an
// assembly named Assembly-CSharp, so the library name in its streams is the
// one the game's files carry.
//
// Usage: mono Assembly-CSharp.exe JOBS_FILE
// Each line of JOBS_FILE is one job:
//   serialize slots|vehicles EqualTexts|EmptyOnly CASE_FILE OUT.orv
//   deserialize slots|vehicles IN.orv OUT_FILE
//   graphs DIR      (writes a few other object graphs for the reader's tests)
//
// A case file describes a list: "capacity N" (-1: new List<T>()), then one
// "record F1 F2 ..." line per Add, "ref I" to add record I's object again,
// "remove" to remove the last entry. Fields: iN (Int32), fHEX (Single bits),
// b0/b1 (Boolean), sHEX (UTF-8 bytes of a string), n (null string).
// A deserialize job writes "capacity N", "version N", then the records, or
// "error MESSAGE".
using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

public class SingleTruck {}

public class GameSlots {
    [Serializable]
    public class GameSlot {
        public int slotNumber;
        public int visibleSlotNumber;
        public string createTime = "";
        public string saveTime = "";
        public float modifyTime;
        public float playTime;
        public int coins;
    }
}

public class VehiclesManager {
    [Serializable]
    public class VehicleData {
        public int truckId;
        public string prefabName = "";
        public float position_x, position_y, position_z;
        public float rotation_x, rotation_y, rotation_z, rotation_w;
        public int gearboxLevel, gearboxDamage, tiresLevel, tiresDamage, engineLevel, engineDamage;
        public int collisions;
        public bool isAvailable = true;
        public bool isConntected;
        public bool isStarted;
        public int lights;
        public float currentFuel = -1;
        public float colorR, colorG, colorB, colorA;
        [NonSerialized] public SingleTruck truck;
    }
}

[Serializable]
public struct Point {
    public int x;
    public float y;
    public string label;
}

[Serializable]
public class Mixed {
    public int[] ints = { 1, -2, int.MaxValue };
    public string[] names;
    public object[] things;
    public double[,] grid = { { 1.5, 2.5, 3.5 }, { -1, 0, 1e300 } };
    public int[][] jagged = { new[] { 1, 2 }, null, new int[0] };
    public byte[] blob = { 0, 1, 254, 255 };
    public char[] letters = "aé€\U0001F600z".ToCharArray();
    public Point p;
    public Point[] points;
    public Mixed self;
    public List<string> list = new List<string> { "one", null, "two" };
    public decimal money = 12.50m;
    public DateTime when = new DateTime(2024, 5, 1, 10, 30, 0, DateTimeKind.Utc);
    public TimeSpan span = TimeSpan.FromSeconds(90.5);
    public char c = 'ß';
    public object boxed = 42;
    public IComparable comparable = "compare";
    public string nothing;
    public sbyte small = -5;
    public ushort word = 65000;
    public ulong huge = ulong.MaxValue;
    public long negative = long.MinValue;
    public short shortValue = -300;
    public uint unsignedValue = 4000000000;
    public double precise = Math.PI;
    public bool flag = true;
}

public static class NrbfInterop {
    static bool Interned;

    public static int Main(string[] args) {
        int failures = 0;
        foreach (string line in File.ReadAllLines(args[0])) {
            string[] job = line.Split(' ');
            try {
                if (job[0] == "serialize") Serialize(job[1], job[2] == "EqualTexts", job[3], job[4]);
                else if (job[0] == "deserialize") Deserialize(job[1], job[2], job[3]);
                else if (job[0] == "graphs") Graphs(job[1]);
                else throw new Exception("unknown job " + job[0]);
            } catch (Exception e) {
                Console.Error.WriteLine(line + ": " + e);
                failures++;
            }
        }
        return failures == 0 ? 0 : 1;
    }

    // --- fields ------------------------------------------------------------

    static string Hex(byte[] bytes) {
        var text = new StringBuilder();
        foreach (byte b in bytes) text.Append(b.ToString("x2"));
        return text.ToString();
    }

    static byte[] Unhex(string hex) {
        var bytes = new byte[hex.Length / 2];
        for (int i = 0; i < bytes.Length; i++) bytes[i] = byte.Parse(hex.Substring(2 * i, 2), NumberStyles.HexNumber);
        return bytes;
    }

    static int I(string f) { return int.Parse(f.Substring(1), CultureInfo.InvariantCulture); }
    static bool B(string f) { return f == "b1"; }
    static float F(string f) {
        return BitConverter.ToSingle(BitConverter.GetBytes(uint.Parse(f.Substring(1), NumberStyles.HexNumber)), 0);
    }
    static string S(string f) {
        if (f == "n") return null;
        string text = Encoding.UTF8.GetString(Unhex(f.Substring(1)));
        return Interned ? string.Intern(text) : text;
    }

    static string I(int v) { return "i" + v.ToString(CultureInfo.InvariantCulture); }
    static string B(bool v) { return v ? "b1" : "b0"; }
    static string F(float v) { return "f" + BitConverter.ToUInt32(BitConverter.GetBytes(v), 0).ToString("x8"); }
    static string Text(string v) { return v == null ? "n" : "s" + Hex(Encoding.UTF8.GetBytes(v)); }

    // --- records -----------------------------------------------------------

    static GameSlots.GameSlot Slot(string[] f) {
        return new GameSlots.GameSlot {
            slotNumber = I(f[1]), visibleSlotNumber = I(f[2]), createTime = S(f[3]), saveTime = S(f[4]),
            modifyTime = F(f[5]), playTime = F(f[6]), coins = I(f[7]),
        };
    }

    static string Line(GameSlots.GameSlot s) {
        return string.Join(" ", "record", I(s.slotNumber), I(s.visibleSlotNumber), Text(s.createTime),
                           Text(s.saveTime), F(s.modifyTime), F(s.playTime), I(s.coins));
    }

    static VehiclesManager.VehicleData Vehicle(string[] f) {
        return new VehiclesManager.VehicleData {
            truckId = I(f[1]), prefabName = S(f[2]),
            position_x = F(f[3]), position_y = F(f[4]), position_z = F(f[5]),
            rotation_x = F(f[6]), rotation_y = F(f[7]), rotation_z = F(f[8]), rotation_w = F(f[9]),
            gearboxLevel = I(f[10]), gearboxDamage = I(f[11]), tiresLevel = I(f[12]), tiresDamage = I(f[13]),
            engineLevel = I(f[14]), engineDamage = I(f[15]), collisions = I(f[16]),
            isAvailable = B(f[17]), isConntected = B(f[18]), isStarted = B(f[19]), lights = I(f[20]),
            currentFuel = F(f[21]), colorR = F(f[22]), colorG = F(f[23]), colorB = F(f[24]), colorA = F(f[25]),
        };
    }

    static string Line(VehiclesManager.VehicleData v) {
        return string.Join(" ", "record", I(v.truckId), Text(v.prefabName), F(v.position_x), F(v.position_y),
                           F(v.position_z), F(v.rotation_x), F(v.rotation_y), F(v.rotation_z), F(v.rotation_w),
                           I(v.gearboxLevel), I(v.gearboxDamage), I(v.tiresLevel), I(v.tiresDamage),
                           I(v.engineLevel), I(v.engineDamage), I(v.collisions), B(v.isAvailable),
                           B(v.isConntected), B(v.isStarted), I(v.lights), F(v.currentFuel), F(v.colorR),
                           F(v.colorG), F(v.colorB), F(v.colorA));
    }

    // --- jobs --------------------------------------------------------------

    static void Serialize(string kind, bool interned, string casePath, string outPath) {
        Interned = interned;
        object list = kind == "slots" ? (object)Build<GameSlots.GameSlot>(casePath, Slot)
                                      : Build<VehiclesManager.VehicleData>(casePath, Vehicle);
        using (FileStream file = File.Create(outPath)) new BinaryFormatter().Serialize(file, list);
    }

    static List<T> Build<T>(string casePath, Func<string[], T> make) {
        List<T> list = null;
        foreach (string line in File.ReadAllLines(casePath)) {
            string[] f = line.Split(' ');
            if (f[0] == "capacity") {
                int capacity = I("i" + f[1]);
                list = capacity < 0 ? new List<T>() : new List<T>(capacity);
            } else if (f[0] == "record") {
                list.Add(make(f));
            } else if (f[0] == "ref") {
                list.Add(list[int.Parse(f[1])]);
            } else if (f[0] == "remove") {
                list.RemoveAt(list.Count - 1);
            }
        }
        return list;
    }

    static void Deserialize(string kind, string inPath, string outPath) {
        var lines = new List<string>();
        try {
            object graph;
            using (FileStream file = File.OpenRead(inPath)) graph = new BinaryFormatter().Deserialize(file);
            if (kind == "slots") Describe((List<GameSlots.GameSlot>)graph, Line, lines);
            else Describe((List<VehiclesManager.VehicleData>)graph, Line, lines);
        } catch (Exception e) {
            lines.Clear();
            lines.Add("error " + e.Message.Replace('\n', ' '));
        }
        File.WriteAllLines(outPath, lines.ToArray());
    }

    static void Describe<T>(List<T> list, Func<T, string> line, List<string> lines) {
        FieldInfo version = typeof(List<T>).GetField("_version", BindingFlags.NonPublic | BindingFlags.Instance);
        lines.Add("capacity " + list.Capacity);
        lines.Add("version " + version.GetValue(list));
        foreach (T item in list) lines.Add(line(item));
    }

    static void Save(string path, object graph) {
        using (FileStream file = File.Create(path)) new BinaryFormatter().Serialize(file, graph);
    }

    static void Graphs(string dir) {
        var mixed = new Mixed();
        string shared = "shared";
        mixed.names = new[] { shared, null, "", shared, "naïve", null, null };
        mixed.p = new Point { x = 3, y = 0.5f, label = shared };
        mixed.points = new[] { new Point { x = 1, y = 2, label = "a" }, new Point { x = -1, y = -2, label = null } };
        var child = new Mixed { names = new string[0], things = new object[0], points = new Point[0] };
        mixed.things = new object[] {
            1, "x", null, null, 2.5, 'c', 1.5m, TimeSpan.FromTicks(-7), new DateTime(630822816000000000L, DateTimeKind.Local),
            (byte)7, (short)-3, long.MinValue, ulong.MaxValue, (sbyte)-1, (ushort)65535, uint.MaxValue, true, 1.25f,
            new Point { x = 9, y = 9, label = "boxed" }, child, shared, mixed,
        };
        mixed.self = mixed;
        child.self = mixed;
        Save(Path.Combine(dir, "mixed.bin"), mixed);
        Save(Path.Combine(dir, "dictionary.bin"), new Dictionary<string, int> { { "a", 1 }, { "b", 2 } });
        Save(Path.Combine(dir, "strings.bin"), new[] { "x", "x", null, "y" });
        Save(Path.Combine(dir, "string.bin"), "just a string");
        var empty = new List<GameSlots.GameSlot>();
        Save(Path.Combine(dir, "slots_empty.bin"), empty);
    }
}
