// A caller in C#: logs in as the user of its arguments, sends an XML command and prints the answer.
using System;
using System.Runtime.InteropServices;

static class Caller {
    [DllImport("VX_Client", CallingConvention = CallingConvention.Cdecl)]
    static extern int _START_VX_CS(string userName, string password, int showMainForm, int permanent);
    [DllImport("VX_Client", CallingConvention = CallingConvention.Cdecl)]
    static extern int _IS_VX_READY_CS();
    [DllImport("VX_Client", CallingConvention = CallingConvention.Cdecl)]
    static extern int _DO_XML_COMMAND1_CS(string xmlCommand, out int length);
    [DllImport("VX_Client", CallingConvention = CallingConvention.Cdecl)]
    static extern int _GET_XML_RESULT_CS(ref IntPtr buffer);
    [DllImport("VX_Client", CallingConvention = CallingConvention.Cdecl)]
    static extern int _RELEASE_VX_CS();

    static int Main(string[] arguments) {
        Console.WriteLine("START_VX_CS " + _START_VX_CS(arguments[0], arguments[1], 0, 0));
        Console.WriteLine("IS_VX_READY_CS " + _IS_VX_READY_CS());
        int length;
        int result = _DO_XML_COMMAND1_CS("<Probe>grün</Probe>", out length);
        IntPtr buffer = Marshal.AllocHGlobal((length + 1) * 2);
        _GET_XML_RESULT_CS(ref buffer);
        Console.WriteLine("DO_XML_COMMAND1_CS " + result + " " + length + " " + Marshal.PtrToStringUni(buffer));
        Marshal.FreeHGlobal(buffer);
        Console.WriteLine("RELEASE_VX_CS " + _RELEASE_VX_CS());
        return 0;
    }
}
