/** A caller in Java: logs in as the user of its arguments, sends commands and prints the answers. */
public class CTestEquipmentServer {
    static {
        System.loadLibrary("VX_Client");
    }

    public native int INITIALIZE(String programFile);
    public native int START_VX(String userName, String password, int showMainForm, int permanent);
    public native int RELEASE_VX();
    public native int RELEASE_PERMANENT_VX();
    public native int IS_VX_READY();
    public native int START_APP(String programFile, String userName, String password, int showMainForm);
    public native int TERMINATE_APP();
    public native int IS_APP_RUNNING();
    public native int IS_APP_READY();
    public native int DO_COMMAND_LINE(String commandLine);
    public native CVariantResult DO_COMMAND_LINE_EX(String commandLine);
    public native CXMLResult DO_XML_COMMAND(String xmlCommand);

    public static void main(String[] arguments) {
        CTestEquipmentServer vx = new CTestEquipmentServer();
        System.out.println("START_VX " + vx.START_VX(arguments[0], arguments[1], 0, 1));
        System.out.println("IS_VX_READY " + vx.IS_VX_READY());
        System.out.println("DO_COMMAND_LINE " + vx.DO_COMMAND_LINE("-Probe=5"));
        CVariantResult text = vx.DO_COMMAND_LINE_EX("-Probe.Ex=8:grün");
        System.out.println("DO_COMMAND_LINE_EX " + text.mReturnVal + " " + text.mType + " " + text.mValueString);
        CVariantResult decimal = vx.DO_COMMAND_LINE_EX("-Probe.Ex=14:-12,75");
        System.out.println("DO_COMMAND_LINE_EX " + decimal.mType + " " + decimal.mValueLong);
        CVariantResult huge = vx.DO_COMMAND_LINE_EX("-Probe.Ex=14:1000000000000000000000");
        System.out.println("DO_COMMAND_LINE_EX " + huge.mType + " " + huge.mValueLong);
        CVariantResult none = vx.DO_COMMAND_LINE_EX(null);
        System.out.println("DO_COMMAND_LINE_EX " + none.mReturnVal + " " + none.mType);
        CXMLResult answer = vx.DO_XML_COMMAND("<Probe>€</Probe>");
        System.out.println("DO_XML_COMMAND " + answer.mReturnVal + " " + answer.mResultStr);
        System.out.println("RELEASE_VX " + vx.RELEASE_VX());
        System.out.println("RELEASE_PERMANENT_VX " + vx.RELEASE_PERMANENT_VX());
    }
}
